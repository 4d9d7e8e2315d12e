// Editing the elements of the tree: the save buttons of the detail panels,
// the New items of both menus and the deletion of the selected nodes.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "data/UnitVariables.h"
#include "jobs/ElementEditing.h"
#include "mainwindow/ElementTreeModel.h"
#include "mainwindow/OutputsTab.h"
#include "platform/Dialogs.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <span>

void TZAMMainForm::connectEditingHandlers()
{
    // The save button and the Enter key in any edit of its panel.
    const auto saves = [this](QPushButton *button, std::span<QLineEdit *const> edits, void (TZAMMainForm::*save)()) {
        connect(button, &QPushButton::clicked, this, save);
        for (QLineEdit *edit : edits)
            connect(edit, &QLineEdit::returnPressed, this, save);
    };
    saves(StoSaveBitBtn, StoEdit, &TZAMMainForm::StoSaveBitBtnClick);
    saves(GebSaveBitBtn, GebEdit, &TZAMMainForm::GebSaveBitBtnClick);
    saves(RaumSaveBitBtn, RaumEdit, &TZAMMainForm::RaumSaveBitBtnClick);
    saves(KostSaveBitBtn, KostEdit, &TZAMMainForm::KostSaveBitBtnClick);
    saves(CompSaveBitBtn, CompEdit, &TZAMMainForm::CompSaveBitBtnClick);
    saves(UserGruppeSaveBitBtn, UserGruppeEdit, &TZAMMainForm::UserGruppeSaveBitBtnClick);
    saves(UserSaveBitBtn, UserEdit, &TZAMMainForm::UserSaveBitBtnClick);
    // The messages memo takes Enter as a line break.
    saves(PrintSaveBitBtn,
          std::array{PrintEdit1, PrintEdit2, PrintEdit3, PrintEdit4, PrintEdit5, PrintEdit6, PrintEdit7, PrintEdit9,
                     PrintEdit10, PrintEdit11, PrintEdit12},
          &TZAMMainForm::PrintSaveBitBtnClick);

    // The New items in the order location, building, room, cost centre, user group, user, computer, printer.
    const int kinds[] = {eaStandort, eaGebaeude, eaRaum, eaKostenstelle, eaUserGruppe, eaUser, eaComputer, eaPrinter};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        for (QAction *item : {newItems1[i], newItems2[i]})
            connect(item, &QAction::triggered, this, [this, kind = kinds[i]] { newElementClick(kind); });
    }

    connect(Delete2, &QAction::triggered, this, &TZAMMainForm::Delete1Click);
    connect(Delete3, &QAction::triggered, this, &TZAMMainForm::Delete1Click);
}

TreeShape TZAMMainForm::treeShape() const
{
    return {Node1RadioGroup->itemIndex(), Node2RadioGroup->itemIndex()};
}

QList<TreeElement> TZAMMainForm::selectedElements() const
{
    QList<TreeElement> elements;
    for (const QModelIndex &node : TreeView1->selectionModel()->selectedIndexes()) {
        elements.append({getIDFromString(node.data(Qt::DisplayRole).toString()),
                         node.data(ElementTreeModel::ImageIndexRole).toInt()});
    }
    return elements;
}

void TZAMMainForm::renameSelectedNode(const QString &text, int image)
{
    const QModelIndex node = selectedNode();
    if (!node.isValid())
        return;
    treeModel->setNode(ElementTreeModel::nodeOf(node), text, image);
    // The node shown is still the remembered one, so a rebuild finds it again.
    selectedNodeKind = image;
}

// A panel's save stores what its edits changed in the element shown, read at
// the node click, and only that: what the job intake or another workstation
// wrote meanwhile in its other columns stays.

void TZAMMainForm::StoSaveBitBtnClick()
{
    const TStandort &s = saveEdits(query(), *aktStandort, [this](TStandort &s) {
        s.bezeichnung = StoEdit[0]->text();
        s.ansprechpartner = StoEdit[1]->text();
        s.strasse = StoEdit[2]->text();
        s.plz = StoEdit[3]->text();
        s.ort = StoEdit[4]->text();
        s.telefon = StoEdit[5]->text();
        s.fax = StoEdit[6]->text();
        s.email = StoEdit[7]->text();
    });
    renameSelectedNode(idTextEintrag(s.id, s.bezeichnung), eaStandort);
}

void TZAMMainForm::GebSaveBitBtnClick()
{
    const TGebaeude &g = saveEdits(query(), *aktGebaeude, [this](TGebaeude &g) { g.bezeichnung = GebEdit[0]->text(); });
    renameSelectedNode(idTextEintrag(g.id, g.bezeichnung), eaGebaeude);
}

void TZAMMainForm::RaumSaveBitBtnClick()
{
    const TRaum &r = saveEdits(query(), *aktRaum, [this](TRaum &r) { r.bezeichnung = RaumEdit[0]->text(); });
    renameSelectedNode(idTextEintrag(r.id, r.bezeichnung), eaRaum);
}

void TZAMMainForm::KostSaveBitBtnClick()
{
    const TKostenstelle &k = saveEdits(query(), *aktKostenstelle, [this](TKostenstelle &k) {
        k.bezeichnung = KostEdit[0]->text();
        k.ansprechpartner = KostEdit[1]->text();
        k.telefon = KostEdit[2]->text();
    });
    renameSelectedNode(idTextEintrag(k.id, k.bezeichnung), eaKostenstelle);
}

void TZAMMainForm::CompSaveBitBtnClick()
{
    const TComputer &c = saveEdits(query(), *aktComputer, [this](TComputer &c) {
        c.dnsName = CompEdit[0]->text();
        c.macAdresse = CompEdit[1]->text();
        c.betriebssystem = CompEdit[2]->text();
        c.ipAdresse = CompEdit[3]->text();
        c.arbeitsgruppe = CompEdit[4]->text();
        c.domaene = CompEdit[5]->text();
    });
    renameSelectedNode(idTextEintrag(c.id, c.dnsName), eaComputer);
}

void TZAMMainForm::UserGruppeSaveBitBtnClick()
{
    const TUserGruppe &e = saveEdits(query(), *aktUserGruppe,
                                     [this](TUserGruppe &e) { e.bezeichnung = UserGruppeEdit[0]->text(); });
    renameSelectedNode(idTextEintrag(e.id, e.bezeichnung), eaUserGruppe);
}

void TZAMMainForm::UserSaveBitBtnClick()
{
    const TUser &u = saveEdits(query(), *aktUser, [this](TUser &u) {
        u.userName = UserEdit[0]->text();
        u.bemerkung = UserEdit[1]->text();
    });
    renameSelectedNode(idTextEintrag(u.id, u.userName), eaUser);
}

void TZAMMainForm::PrintSaveBitBtnClick()
{
    const TZAMPrinter &p = saveEdits(query(), *aktPrinter, [this](TZAMPrinter &p) {
        // With no manufacturer chosen (one missing from the list) the printer keeps its own.
        if (PrintHerstComboBox->currentIndex() >= 0)
            p.herstellerId = getIDFromString(PrintHerstComboBox->currentText());
        p.bezeichnung = PrintEdit1->text();
        p.anschlussReal = PrintEdit2->text();
        p.freigabe = PrintEdit11->text();
        p.anschluss = PrintEdit12->text();
        p.aufloesung = PrintEdit3->text();
        p.treiber = PrintEdit4->text();
        p.qualitaet = PrintEdit5->text();
        p.druckerOrt = PrintEdit6->text();
        p.treiberVersion = PrintEdit7->text();
        p.meldungen = PrintMemo8->toPlainText();
        p.seriennummer = PrintEdit9->text();
        p.cnsNr = strToInteger(PrintEdit10->text());
        p.farbDrucker = PrintCheckBox9->isChecked();
        p.duplex = PrintCheckBox10->isChecked();
        p.virtuell = PrintCheckBox11->isChecked();
        p.kostenRechnungBereit = PrintCheckBox12->isChecked();
        p.rgbCmykModus = std::max(0, RadioGroup1->itemIndex());
    });
    renameSelectedNode(idTextEintrag(p.id, p.bezeichnung), printerImage(p.virtuell, p.kostenRechnungBereit));
}

void TZAMMainForm::newElementClick(int kind)
{
    const NewElementPlace place = newElementPlace(kind, treeShape());
    const QModelIndex parent = place.parentKind == eaKeine ? QModelIndex() : getZAMTreeElement(place.parentKind);
    const QString text = insertNewElement(query(), kind, place.parentKind,
                                          getIDFromString(parent.data(Qt::DisplayRole).toString()));
    // Otherwise the element shows after a rebuild in a shape that holds it.
    if (!place.shown || (place.parentKind != eaKeine && !parent.isValid()))
        return;
    const int node = treeModel->append(ElementTreeModel::nodeOf(parent), text, kind);
    setTreeMenusEnabled(true);
    selectNode(treeModel->indexOf(node));
    TreeView1Click();
}

void TZAMMainForm::Delete1Click()
{
    if (!dialogs().askWarningYesNo(MSG_SUREDELETE + QLatin1Char('\n') + MSG_SUREDELETE2))
        return;
    const QList<TreeElement> elements = selectedElements();
    // The parent of the first node is shown afterwards, also when a deletion fails.
    const QModelIndexList nodes = TreeView1->selectionModel()->selectedIndexes();
    const QModelIndex parent = nodes.isEmpty() ? QModelIndex() : nodes.first().parent();
    if (parent.isValid()) {
        selectedNodeId = getIDFromString(parent.data(Qt::DisplayRole).toString());
        selectedNodeKind = parent.data(ElementTreeModel::ImageIndexRole).toInt();
    }

    {
        // A cascade can take long: the bar below the tree counts the elements.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ProgressBar1->setMaximum(std::max<int>(1, int(elements.size())));
        const auto done = qScopeGuard([this] {
            ProgressBar1->setValue(0);
            QGuiApplication::restoreOverrideCursor();
        });
        QElapsedTimer sincePainted;
        sincePainted.start();
        try {
            deleteElements(query(), elements, [this, &sincePainted](int deleted) {
                ProgressBar1->setValue(deleted);
                // Painting the bar takes longer than deleting an element:
                // it is painted as often as the eye follows.
                if (sincePainted.elapsed() >= 40) {
                    ProgressBar1->repaint();
                    sincePainted.restart();
                }
            });
        } catch (...) {
            // The tree shows the elements as the database holds them.
            SpeedButton1Click();
            throw;
        }
        kopierPuffer.forgetDeleted(query());
    }
    SpeedButton1Click();
}
