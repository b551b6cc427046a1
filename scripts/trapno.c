/* Preloaded into Wine's 32-bit loader when it runs under QEMU's user mode, which delivers SIGSEGV, SIGILL and
 * SIGFPE without the processor's trap number. Wine needs it to tell an access violation, a privileged
 * instruction and an integer division apart, so this fills it in before Wine's handler sees the signal.
 * Built with -nostdlib and no headers: the few libc functions resolve in the loader's process. */

typedef struct {
  int signo, errno_value, code;
} SignalInfo;
typedef void (*Handler)(int, SignalInfo*, void*);
typedef struct {
  Handler handler;
  unsigned long mask[32];
  int flags;
  void (*restorer)(void);
} Action;

extern void* dlsym(void*, const char*);
extern int unsetenv(const char*);

enum { kSigIll = 4, kSigFpe = 8, kSigSegv = 11, kSaSigInfo = 4, kTrapWord = 17, kSegvAccErr = 128 };
enum { kTrapInvalidOpcode = 6, kTrapDivide = 0, kTrapProtection = 13, kTrapPageFault = 14 };

static Handler wine_handlers[32];

static void FillTrapNumber(int signal, SignalInfo* info, void* context) {
  int* words = (int*)context;
  if (words[kTrapWord] == -1) {
    words[kTrapWord] = signal == kSigIll   ? kTrapInvalidOpcode
                       : signal == kSigFpe ? kTrapDivide
                       : info->code == kSegvAccErr ? kTrapProtection
                                                   : kTrapPageFault;
  }
  wine_handlers[signal](signal, info, context);
}

int sigaction(int signal, const Action* action, Action* old) {
  static int (*real)(int, const Action*, Action*);
  if (!real) real = (int (*)(int, const Action*, Action*))dlsym((void*)-1, "sigaction");
  const int ours = signal == kSigIll || signal == kSigFpe || signal == kSigSegv;
  if (!ours || !action || !(action->flags & kSaSigInfo)) return real(signal, action, old);
  Action wrapped = *action;
  Handler previous = wine_handlers[signal];
  wine_handlers[signal] = action->handler;
  wrapped.handler = FillTrapNumber;
  const int result = real(signal, &wrapped, old);
  if (old && old->handler == FillTrapNumber) old->handler = previous;
  return result;
}

/* 64-bit children must not inherit a 32-bit preload. */
__attribute__((constructor)) static void ForgetPreload(void) { unsetenv("LD_PRELOAD"); }
