#include "ZamWindows.h"

#include "ConnectUnit.h"
#include "InfoUnit.h"
#include "KontoInfoUnit.h"
#include "PasswordUnit.h"
#include "PreviewUnit.h"
#include "PrinterDetailsUnit.h"
#include "RoutingUnit.h"
#include "SettingsUnit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "ZAMAnalyseMainUnit.h"

ZamWindows::ZamWindows() = default;
ZamWindows::~ZamWindows() = default;

void ZamWindows::create()
{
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
}
