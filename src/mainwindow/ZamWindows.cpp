/*
 * Creates the program's windows and connects those that need each other.
 */
#include "mainwindow/ZamWindows.h"

#include "mainwindow/ConnectUnit.h"
#include "mainwindow/InfoUnit.h"
#include "mainwindow/KontoInfoUnit.h"
#include "demo/DemoOptionsWindow.h"
#include "reports/PreviewUnit.h"
#include "printerdetails/PrinterDetailsUnit.h"
#include "mainwindow/RoutingUnit.h"
#include "settings/SettingsUnit.h"
#include "demo/ClientWindow.h"
#include "demo/PrintDialogWindow.h"
#include "demo/InstallationWindow.h"
#include "demo/WorkPrincipleAnimation.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"

ZamWindows::ZamWindows() = default;
// Defined here, where the window classes are complete; unique_ptr cannot delete a type that is
// only declared.
ZamWindows::~ZamWindows() = default;

void ZamWindows::create()
{
    // The main window receives this set while the other pointers are still null, so its
    // constructor must not use them.
    ZAMMainForm = std::make_unique<TZAMMainForm>(*this);
    ConnectForm = std::make_unique<TConnectForm>();
    PrinterDetailsForm = std::make_unique<TPrinterDetailsForm>();
    SettingsForm = std::make_unique<TSettingsForm>();
    PreviewForm = std::make_unique<TPreviewForm>();
    KontoInfoForm = std::make_unique<TKontoInfoForm>();
    PasswordForm = std::make_unique<TPasswordForm>();
    InfoForm = std::make_unique<TInfoForm>();
    RoutingForm = std::make_unique<TRoutingForm>();
    Form1 = std::make_unique<TForm1>();
    Form2 = std::make_unique<TForm2>();
    Form3 = std::make_unique<TForm3>();
    Form4 = std::make_unique<TForm4>();
    // Needs both windows, so it follows their creation.
    Form1->setPrintDialog(*Form2);
}
