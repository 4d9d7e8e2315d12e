// The main window's texts in the chosen language.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "settings/INIUnit.h"
#include "data/SQLZAMUnit.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The page is looked up by its widget, so a caption stays with its page when the tabs change their
// order. A page that is not in the widget has index -1, and nothing is changed.
void setTabText(QTabWidget *tabs, QWidget *page, const QString &text)
{
    tabs->setTabText(tabs->indexOf(page), text);
}

} // namespace

// Sets the captions from the MSG texts, which the caller must have read before. More than captions
// change: both shape groups go back to their first item, the manufacturer edit is emptied, the
// cost figures are put to 0 and the reference paper size is read again. It runs at the start and
// again after the settings window, so a changed language or paper size takes effect without a
// restart.
void TZAMMainForm::iniTextShow()
{
    // Hints
    SpeedButton1->setToolTip(MSG_REFRESHTREE);
    SpeedButton2->setToolTip(MSG_REFRESHMANUFACTURERLIST);

    // The menus; the New items of both menus name the kinds alike.
    const QString newKinds[] = {MSG_LOCATION, MSG_BUILDING,  MSG_AREA,     MSG_COSTCENTRE,
                                MSG_USERGROUP, MSG_USER,     MSG_COMPUTER, MSG_PRINTER};
    New1->setTitle(MSG_NEW);
    // Texts and actions are paired by position: newItems1 must follow the order of newKinds and
    // hold no more than its eight entries, as the size of newItems1 alone ends the loop. The same
    // holds for newItems2 below.
    for (std::size_t i = 0; i < newItems1.size(); ++i)
        newItems1[i]->setText(newKinds[i]);
    Delete1->setTitle(MSG_EDIT);
    Delete2->setText(MSG_DELETE);
    Copy1->setText(MSG_COPY);
    Move1->setText(MSG_MOVE);
    Nodedetails1->setTitle(MSG_NODEDETAILS);
    PrinterSUPs1->setText(MSG_PRINTERSUPS);
    ZAMaccount1->setText(MSG_ZAMACCOUNT);
    M1->setText(MSG_SETTINGS);
    Verwaltung1->setTitle(MSG_ADMINISTRATION);
    Createprinterlistforclients1->setText(MSG_CREATEPRINTERLISTFORCLIENTS);
    ResetallZAMaccounts1->setText(MSG_RESETALLZAMACCOUNTS);

    Neu1->setTitle(MSG_NEW);
    for (std::size_t i = 0; i < newItems2.size(); ++i)
        newItems2[i]->setText(newKinds[i]);
    Delete3->setText(MSG_DELETE);
    Copy2->setText(MSG_COPY);
    Move2->setText(MSG_MOVE);
    PrinterSUPs2->setText(MSG_PRINTERSUPS);
    ZAMaccount2->setText(MSG_ZAMACCOUNT);

    // Tree area. Choosing the first item of each shape group runs its click
    // handler, which rebuilds the tree.
    HerstSORTCheckBox->setText(MSG_PRINTERSORT);
    Node1RadioGroup->setTitle(MSG_MAINKNOT + QStringLiteral(" 1"));
    Node2RadioGroup->setTitle(MSG_MAINKNOT + QStringLiteral(" 2"));
    // The order is a contract with showZAMTree, which tests the bare index: 0 is none, 1 location,
    // 2 cost centre, 3 user group. A new item in between would build the wrong tree.
    Node1RadioGroup->setItems({MSG_NONE, MSG_LOCATION, MSG_COSTCENTRE, MSG_USERGROUP});
    Node1RadioGroup->setItemIndex(0);
    // These positions are compared with devicesNone, devicesPrinters and devicesComputers, and the
    // outputs tab gets the index cast to DeviceGrouping, so the order must match those values.
    Node2RadioGroup->setItems({MSG_NONE, MSG_PRINTER, MSG_COMPUTER});
    Node2RadioGroup->setItemIndex(0);
    BaumDarstellungGroupBox->setTitle(MSG_TREEREPRESENTATION);

    setTabText(DetORVerwPageControl, DetORVerwTabSheet1, MSG_NODEDETAILS);
    setTabText(DetORVerwPageControl, DetORVerwTabSheet2, MSG_MANUFACTURERADMINISTRATION);

    // Manufacturers
    HerstAdminBezLabel->setText(MSG_MANUFACTURER);
    HerstAdminBezEdit->clear();
    NeuHerstBitBtn->setText(MSG_NEW);
    SaveHerstBitBtn->setText(MSG_SAVE);
    DeleteHerstBitBtn->setText(MSG_DELETE);

    // Output details
    const QString outputCaptions[] = {
        MSG_PAPERPITNR,   MSG_SITESNUMBER,   MSG_DOCNUMBER,       MSG_PRINTEDSITES, MSG_PRINTHEIGHT,
        MSG_PRINTWIDTH,   MSG_PAPERSIZE,     MSG_PRINTQUALITY,    MSG_APPLICATION,  MSG_DOCNAME,
        MSG_DATESTART,    MSG_DATEEND,       MSG_PAPERADJUSTMENT, MSG_PRINTINGSEQUENCE,
        MSG_COLORPRINTING, MSG_DUPLEX,       MSG_SORT,            MSG_ATTACHING,
    };
    // The 18 captions fill the labels 0 to 17 in this order; the four colour labels follow
    // directly at 18, so another caption would also move their indexes.
    for (std::size_t i = 0; i < std::size(outputCaptions); ++i)
        OutputLabel[i]->setText(outputCaptions[i]);
    // The colour names are fixed words and stay the same in each language.
    OutputLabel[18]->setText(QStringLiteral("CYAN"));
    OutputLabel[19]->setText(QStringLiteral("YELLOW"));
    OutputLabel[20]->setText(QStringLiteral("MAGENTA"));
    OutputLabel[21]->setText(QStringLiteral("BLACK"));
    Label5->setText(MSG_VIRTUALOUTPUT);
    Label7->setText(QStringLiteral("(") + MSG_DIRECTPRINTING + QStringLiteral(")"));
    // Both cost groups show the same two captions, so these are put together once.
    const QString totalCost = QStringLiteral("Output ") + MSG_TOTALCOSTS + QStringLiteral(":");
    const QString pagePrice = MSG_AVERAGEPAGEPRICE + QStringLiteral(":");
    KostenGroupBox->setTitle(MSG_COSTS);
    GesOutpKostLabel->setText(totalCost);
    GesOutpKostWertLabel->setText(QStringLiteral("0"));
    AveragePagePriceLabel->setText(pagePrice);
    AveragePagePriceWrtLabel->setText(QStringLiteral("0"));
    KostenGroupBox2->setTitle(MSG_COSTS);
    GesOutpKostLabel2->setText(totalCost);
    GesOutpKostWertLabel2->setText(QStringLiteral("0"));
    AveragePagePriceLabel2->setText(pagePrice);
    AveragePagePriceWrtLabel2->setText(QStringLiteral("0"));
    BerechnungsgrundlageLabel1->setText(MSG_CALCULATINGBASIS);
    BerechnungsgrundlageLabel2->setText(MSG_CALCULATINGBASIS);
    BerechnungsgrundlageLabel3->setText(MSG_SUPSDATEOFPROUT);
    BerechnungsgrundlageLabel4->setText(MSG_ACTINSSUPS);
    OverwrSavDataButton->setText(MSG_OVERWRSAVDATA);

    // The element panels
    const auto setTexts = [](auto &labels, std::initializer_list<QString> texts) {
        // The labels are walked in step with the texts. There must be at least as many labels as
        // texts, since the end of the labels is not tested; labels beyond the last text keep what
        // they show.
        auto label = labels.begin();
        for (const QString &text : texts)
            (*label++)->setText(text);
    };
    UserGroupBox->setTitle(MSG_USER);
    setTexts(UserLabel, {MSG_USERNAME, MSG_BEMERKUNG});
    UserSaveBitBtn->setText(MSG_SAVE);
    UserGruppeGroupBox->setTitle(MSG_USERGROUP);
    setTexts(UserGruppeLabel, {MSG_DESIGNATION});
    UserGruppeSaveBitBtn->setText(MSG_SAVE);
    ComputerGroupBox->setTitle(MSG_COMPUTER);
    setTexts(CompLabel, {MSG_DNSNAME, MSG_MACADDR, MSG_OPERATINGSYSTEM, MSG_IPADDR, MSG_WORKGROUP, MSG_DOMAIN});
    CompSaveBitBtn->setText(MSG_SAVE);

    PrinterGroupBox->setTitle(MSG_PRINTER);
    // These labels are set by index because they do not follow one another in the order of the
    // texts: index 10 comes between 1 and 2, and index 8 gets no text here. The setTexts helper
    // fills from the front without gaps and would shift the captions after 7.
    PrintLabel[0]->setText(MSG_DESIGNATION);
    // Two labels speak of the connection: index 1 with the addition Real, index 11 further down
    // with the plain word.
    PrintLabel[1]->setText(MSG_CONNECTION + QStringLiteral(" Real"));
    PrintLabel[10]->setText(MSG_SHARE);
    PrintLabel[2]->setText(MSG_RESOLUTION);
    PrintLabel[3]->setText(MSG_DRIVER);
    PrintLabel[4]->setText(MSG_QUALITY);
    PrintLabel[5]->setText(MSG_PRINTLOCATION);
    PrintLabel[6]->setText(MSG_DRIVER + QLatin1Char(' ') + MSG_VERSION);
    PrintLabel[7]->setText(MSG_MESSAGES);
    PrintLabel[9]->setText(MSG_CNSNO);
    PrintCheckBox9->setText(MSG_COLOR);
    PrintCheckBox10->setText(MSG_DUPLEX);
    PrintSaveBitBtn->setText(MSG_SAVE);
    // The caption is joined from three texts, with the last two in brackets: virtual printer
    // (direct printing allowed).
    PrintCheckBox11->setText(MSG_VIRTUALPRINTER + QStringLiteral(" (") + MSG_DIRECTPRINTING + QLatin1Char(' ')
                             + MSG_ALLOWED + QStringLiteral(")"));
    PrintCheckBox12->setText(MSG_READYFORCOSTCALC);
    PrintLabel[11]->setText(MSG_CONNECTION);

    StoGroupBox->setTitle(MSG_LOCATION);
    setTexts(StoLabel, {MSG_LOCATION, MSG_PARTNER, MSG_STREET, MSG_POSTALCODE, MSG_PLACE, MSG_TELEFON, MSG_FAX,
                        MSG_EMAIL});
    StoSaveBitBtn->setText(MSG_SAVE);
    GebGroupBox->setTitle(MSG_BUILDING);
    setTexts(GebLabel, {MSG_BUILDING});
    GebSaveBitBtn->setText(MSG_SAVE);
    RaumGroupBox->setTitle(MSG_AREA);
    setTexts(RaumLabel, {MSG_AREA});
    RaumSaveBitBtn->setText(MSG_SAVE);
    KostGroupBox->setTitle(MSG_COSTCENTRE);
    setTexts(KostLabel, {MSG_DESIGNATION, MSG_PARTNER, MSG_TELEFON});
    KostSaveBitBtn->setText(MSG_SAVE);

    // The reference paper size; while it is read, the size is empty.
    refPaperSize = std::make_unique<TPaperSize>();
    // The old size is replaced only after the read has returned. If the read throws, the empty
    // object from the line above stays, so refPaperSize is not null and does not hold the size of
    // the former setting either.
    refPaperSize = getPaperSize(query(), iniPaperFormat, 0, 0);

    OutputsTabSheet->iniTextShow();

    // Reports
    TreeRefRepsCheckBox->setText(MSG_TREEREFOFREPORT);
    showAllPrntsBtn->setText(MSG_SHOWPRINTERS);
    showAllPrnsWSUPsBtn->setText(MSG_SHOWPRINTERSWSUPS);
    showAllPrnsWUsedSUPsBtn->setText(MSG_SHOWPRINSWUSEDSUPS);
    showAllCompsBtn->setText(MSG_SHOWCOMPS);
    showAllUsersBtn->setText(MSG_SHOWUSERS);
    showUserGroupsBtn->setText(MSG_SHOWUSERSWGROUPS);
    showAllCostCntrsBtn->setText(MSG_SHOWCOSTSCENTRS);
    showAllRoomsBtn->setText(MSG_SHOWALLROOMS);
    showAllBuildBtn->setText(MSG_SHOWBUILDINGS);
    showAllLocationsBtn->setText(MSG_SHOWLOCATIONS);
    showAllRomBulLocBitBtn->setText(MSG_SHOWROOMBUILDLOCATIONS);

    // Comes after the last caption, as it has to work on the texts of the new language and not on
    // a mixture with the old ones.
    fitTextsToControls();
    // The texts put the figures of an output's costs back to "0", after the
    // tree had shown its selected node again: shown once more, every figure
    // of the details is that of the selected node.
    TreeView1Click();
}
