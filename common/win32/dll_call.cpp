#include "common/win32/dll_call.h"

namespace quendra::win32 {
namespace {

// Zeroed slots above the arguments: a function that expects more arguments reads 0 there, and one that
// writes to its parameters writes there, not into this routine's frame.
constexpr std::uint32_t kSpareSlots = 32;

// The stack pointer is saved in EBP, which both conventions preserve, and restored from it: the function
// may have removed any number of bytes, or none. A function that returns a floating-point value leaves it
// on the x87 register stack, which nobody here takes: it is dropped, as eight of them would leave no room
// for the results of our own calls.
extern "C" __attribute__((naked, noinline)) std::uint32_t CallWithSpareSlots(
    const void* /*address*/, const std::uint32_t* /*arguments*/, std::uint32_t /*count*/,
    std::uint32_t /*spare*/) {
  asm(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx          # count
    addl 20(%ebp), %ecx          # + spare slots
    shll $2, %ecx
    subl %ecx, %esp
    andl $-16, %esp              # the function finds its first argument 16-byte aligned
    movl %esp, %edi              # zero every slot, then copy the arguments over the first ones
    shrl $2, %ecx
    xorl %eax, %eax
    cld
    rep stosl
    movl %esp, %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    rep movsl
    call *8(%ebp)
    movl %eax, %ecx              # the result
    fxam                         # C3, C2, C0 = 1, 0, 1: st(0) is empty
    fnstsw %ax
    andw $0x4500, %ax
    cmpw $0x4100, %ax
    je 1f
    fstp %st(0)
1:  movl %ecx, %eax
    leal -8(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
  )");
}

}  // namespace

std::uint32_t CallAddress(const void* address, std::span<const std::uint32_t> arguments) {
  return CallWithSpareSlots(address, arguments.data(), static_cast<std::uint32_t>(arguments.size()),
                            kSpareSlots);
}

}  // namespace quendra::win32
