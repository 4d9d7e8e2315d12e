#pragma once

#include <memory>

class TZAMMainForm;
class TConnectForm;
class TPrinterDetailsForm;
class TSettingsForm;
class TPreviewForm;
class TKontoInfoForm;
class TPasswordForm;
class TInfoForm;
class TRoutingForm;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

// The program's windows. Each lives until the program ends; the main window
// reaches the others through this set.
struct ZamWindows
{
    ZamWindows();
    ~ZamWindows();
    ZamWindows(const ZamWindows &) = delete;
    ZamWindows &operator=(const ZamWindows &) = delete;

    // Creates the thirteen windows in the program's order, none shown.
    void create();

    std::unique_ptr<TZAMMainForm> ZAMMainForm;
    std::unique_ptr<TConnectForm> ConnectForm;
    std::unique_ptr<TPrinterDetailsForm> PrinterDetailsForm;
    std::unique_ptr<TSettingsForm> SettingsForm;
    std::unique_ptr<TPreviewForm> PreviewForm;
    std::unique_ptr<TKontoInfoForm> KontoInfoForm;
    std::unique_ptr<TPasswordForm> PasswordForm;
    std::unique_ptr<TInfoForm> InfoForm;
    std::unique_ptr<TRoutingForm> RoutingForm;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
};
