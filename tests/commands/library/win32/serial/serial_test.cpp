// The serial functions against two pseudo-terminals that echo what they get (COM8 and COM9, set up by
// the fixture pseudo_ports): data both ways, reads that take only what is waiting on their own port,
// and the settings, read back from the system by the test's own functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/library/library_families.h"
#include "engine/call.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

HANDLE PortOf(Call& call) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(call.LastInt())); }

// The port's time-outs, as the system has them.
void FnPortTimeouts(Call& call) {
  COMMTIMEOUTS t{};
  GetCommTimeouts(PortOf(call), &t);
  call.Return(std::to_string(t.ReadIntervalTimeout) + " " + std::to_string(t.ReadTotalTimeoutMultiplier) +
              " " + std::to_string(t.ReadTotalTimeoutConstant) + " " +
              std::to_string(t.WriteTotalTimeoutMultiplier) + " " +
              std::to_string(t.WriteTotalTimeoutConstant));
}

// Baud rate, XON and XOFF limits of the port's device-control block.
void FnPortState(Call& call) {
  DCB d{};
  d.DCBlength = sizeof d;
  GetCommState(PortOf(call), &d);
  call.Return(std::to_string(d.BaudRate) + " " + std::to_string(d.XonLim) + " " + std::to_string(d.XoffLim));
}

constexpr Function kProbes[] = {{"PORTTIMEOUTS$", FnPortTimeouts}, {"PORTSTATE$", FnPortState}};
const Family kProbeFamily{.name = "serial probes", .functions = kProbes};

std::string RunPorts(const std::string& source) {
  Registry families;
  for (const Family* family : {&kPortFamily, &kTextFamily, &kSystemServicesFamily, &kProbeFamily}) {
    families.Add(*family);
  }
  const testing::RunResult result = testing::RunProgram(source, true, {}, {}, &families);
  EXPECT_EQ(result.boxes, std::vector<std::string>{});
  return result.output;
}

// Collects what comes back from port h& into s$, `chunk` bytes a read at most, until `length` bytes are
// there (or ten seconds have passed); t% counts the reads that gave more than they were asked for.
std::string Collect(const std::string& port, int length, int chunk) {
  return "s$ = \"\"\nt% = 0\nWhileLoop 10000\n  r$ = ReadCom$(" + port + ", " + std::to_string(chunk) +
         ")\n  If Len(r$) > " + std::to_string(chunk) +
         "\n    t% = t% + 1\n  EndIf\n  s$ = s$ + r$\n  If Len(s$) >= " + std::to_string(length) +
         "\n    Break\n  EndIf\n  Sleep 1\nEndWhile\n";
}

TEST(Serial, WritesAndReadsBackWhatIsWaitingNeverMore) {
  EXPECT_EQ(RunPorts("Declare p&, s$, r$, t%\n"
                     "p& = OpenCom(\"COM9\", 4096, 4096)\n"
                     "Print p& > 0\n"
                     "Print \"[\" + ReadCom$(p&, 100) + \"]\"\n"
                     "Print WriteCom(p&, \"hallo\" + Chr$(0) + \"x\")\n" +
                     Collect("p&", 7, 3) +
                     "Print Len(s$); \" \"; t%; \" \"; Translate$(s$, Chr$(0), \"0\")\n"
                     "Print ReadCom$(p&, -5) = \"\"\n"
                     "Print ComError(p&)\n"
                     "Print CloseCom(p&); \" \"; CloseCom(p&)\n"),
            "1\n[]\n7\n7 0 hallo0x\n1\n0\n0 -1\n");
}

// The count of waiting bytes is the given port's, not that of the port opened last.
TEST(Serial, EachPortReadsFromItsOwnQueue) {
  EXPECT_EQ(RunPorts("Declare p&, q&, s$, r$, t%\n"
                     "p& = OpenCom(\"COM9\", 4096, 4096)\n"
                     "q& = OpenCom(\"COM8\", 4096, 4096)\n"
                     "Print WriteCom(p&, \"erster\"); \" \"; WriteCom(q&, \"zweiter\")\n" +
                     Collect("p&", 6, 100) + "Print s$\n" + Collect("q&", 7, 100) +
                     "Print s$\n"
                     "Print SetCom(\"9600,n,8,1\")\n"),
            "6 7\nerster\nzweiter\n0\n");
}

// SETCOM makes a fresh block from the mode text; SETCOMEXT and SETCOMTIMEOUTS change only what they are
// given. The test's own functions read the port's settings back from the system.
TEST(Serial, SettingsChangeOnlyWhatTheyAreGiven) {
  std::istringstream lines(
      RunPorts("Declare p&\n"
               "p& = OpenCom(\"COM9\", 1024, 1024)\n"
               "Print SetCom(p&, \"baud=4800 parity=n data=8 stop=1\")\n"
               "Print SetComTimeouts(p&, 10, 20, 30, 40, 50); SetComTimeouts(p&, 7, -1, -1, -1, -1)\n"
               "Print PortTimeouts$(p&)\n"
               "Print PortState$(p&)\n"
               "Print SetComExt(p&, 1, 2, 3, -1, -1, 512)\n"
               "Print PortState$(p&)\n"
               "Print CloseCom(p&)\n"));
  std::vector<std::string> output;
  for (std::string line; std::getline(lines, line);) output.push_back(line);
  ASSERT_EQ(output.size(), 7u);
  EXPECT_EQ(output[0], "0");
  EXPECT_EQ(output[1], "00");
  EXPECT_EQ(output[2], "7 20 30 40 50");
  int baud = 0, xon = 0, xoff = 0;
  std::istringstream(output[3]) >> baud >> xon >> xoff;
  EXPECT_EQ(baud, 4800);
  EXPECT_EQ(output[4], "0");
  // Wine's serial driver keeps no XON and XOFF limits of its own: what it reports stays as it was.
  EXPECT_EQ(output[5], "4800 " + std::to_string(xon) + " " + std::to_string(xoff));
  EXPECT_EQ(output[6], "0");
}

}  // namespace
}  // namespace quendra
