// Installs the test printer into a fresh Wine prefix: a PostScript printer that prints into C:\out.ps, made
// the default printer. Tests read what was printed with Ghostscript. Run once by scripts/setup.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kDescription[] = R"ppd(*PPD-Adobe: "4.3"
*NickName: "Test"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: 300dpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea A4/A4: "18 18 577 824"
*PaperDimension A4/A4: "595 842"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
*Font Helvetica: Standard "(001.006S)" Standard ROM
)ppd";

bool WriteDescription(const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fputs(kDescription, file) >= 0;
  return std::fclose(file) == 0 && written;
}

int Fail(const char* step) {
  std::fprintf(stderr, "add-test-printer: %s failed (%lu)\n", step, GetLastError());
  return 1;
}

}  // namespace

int main() {
  char driver_name[] = "Test", environment[] = "Windows NT x86", driver_file[] = "wineps.drv",
       data_file[] = "C:\\test.ppd", data_type[] = "RAW", port[] = "C:\\out.ps", processor[] = "WinPrint";
  if (!WriteDescription(data_file)) return Fail("writing the printer description");

  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = driver_name;
  driver.pEnvironment = environment;
  driver.pDriverPath = driver_file;
  driver.pConfigFile = driver_file;
  driver.pDataFile = data_file;
  driver.pDefaultDataType = data_type;
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                           APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
    return Fail("AddPrinterDriverEx");
  }

  PRINTER_INFO_2A printer = {};
  printer.pPrinterName = driver_name;
  printer.pPortName = port;
  printer.pDriverName = driver_name;
  printer.pPrintProcessor = processor;
  printer.pDatatype = data_type;
  HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!added && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) return Fail("AddPrinter");
  if (added) ClosePrinter(added);
  // Also sets WIN.INI's [windows] device, which programs read as the default printer.
  if (!SetDefaultPrinterA(driver_name)) return Fail("SetDefaultPrinter");
  return 0;
}
