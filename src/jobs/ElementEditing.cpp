/*
 * Carries out the insertion and deletion of elements behind the tree. newElementPlace turns a kind
 * and the tree shape into the kind of parent wanted; with the id of that parent, insertNewElement
 * builds the record, saves it and makes it the current one of its kind (aktRaum, aktPrinter and
 * the like), where a later save finds it. deleteElements works on ids and images alone, in one
 * transaction, and does not itself touch those current records.
 */
#include "jobs/ElementEditing.h"

#include "base/DateTime.h"
#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "platform/Database.h"

namespace {

// Inserts a new element, named MSG_NEW in the name column that `place`
// gives after setting its parent reference, makes it `current` and gives the
// text of its node. An insert that fails leaves `current` as it was: the
// element shown stays the one a later save stores into.
template <typename R, typename Place>
QString insert(TQuery &q, std::unique_ptr<R> &current, void (*save)(TQuery &, R &, bool), Place place)
{
    auto made = std::make_unique<R>();
    auto *name = place(*made);
    *name = MSG_NEW;
    // The save comes before the move for two reasons: it may throw, and the id read below for the
    // node text is that of the inserted row.
    save(q, *made, true);
    current = std::move(made);
    // `name` is still valid here, since moving the unique_ptr hands over the ownership and leaves
    // the record where it is.
    return idTextEintrag(current->id, name->str());
}

} // namespace

NewElementPlace newElementPlace(int kind, TreeShape shape)
{
    // Computers and printers hang under rooms or cost centres, and show there
    // when the shape shows devices of their kind.
    const auto device = [shape](DeviceGrouping shownAs) -> NewElementPlace {
        // Only `shown` depends on the device grouping, the parent does not: a printer in a
        // location tree that shows computers gives {eaRaum, false}, so it still gets its room but
        // no node.
        const bool shown = shape.devices == shownAs;
        switch (shape.top) {
        case topNone:
            return {eaKeine, shown};
        case topLocations:
            return {eaRaum, shown};
        case topCostCentres:
            return {eaKostenstelle, shown};
        default:
            return {};
        }
    };
    // Under another top the parent kind falls away too: a room in a tree of cost centres gives
    // {eaKeine, false}.
    const auto under = [shape](int parentKind, int top) -> NewElementPlace {
        return shape.top == top ? NewElementPlace{parentKind, true} : NewElementPlace{};
    };
    switch (kind) {
    case eaStandort:
        return {eaKeine, shape.top == topLocations};
    case eaGebaeude:
        return under(eaStandort, topLocations);
    case eaRaum:
        return under(eaGebaeude, topLocations);
    case eaKostenstelle:
        return {eaKeine, shape.top == topCostCentres};
    case eaUserGruppe:
        return {eaKeine, shape.top == topUserGroups};
    case eaUser:
        return under(eaUserGruppe, topUserGroups);
    case eaComputer:
        return device(devicesComputers);
    case eaPrinter:
        return device(devicesPrinters);
    default:
        return {};
    }
}

QString insertNewElement(TQuery &q, int kind, int parentKind, int parentId)
{
    // Gives the parent's id only to the reference of the matching kind: with parentKind eaRaum and
    // parentId 7 a computer gets raumId 7 and kostenstelleId 0.
    const auto parent = [parentKind, parentId](int wanted) { return parentKind == wanted ? parentId : 0; };
    switch (kind) {
    case eaStandort:
        return insert(q, aktStandort, saveStandort, [](TStandort &s) { return &s.bezeichnung; });
    case eaGebaeude:
        return insert(q, aktGebaeude, saveGebaeude, [&](TGebaeude &g) {
            g.standortId = parent(eaStandort);
            return &g.bezeichnung;
        });
    case eaRaum:
        return insert(q, aktRaum, saveRaum, [&](TRaum &r) {
            r.gebaeudeId = parent(eaGebaeude);
            return &r.bezeichnung;
        });
    case eaKostenstelle:
        return insert(q, aktKostenstelle, saveKostenstelle, [](TKostenstelle &k) { return &k.bezeichnung; });
    case eaUserGruppe:
        return insert(q, aktUserGruppe, saveUserGruppe, [](TUserGruppe &e) { return &e.bezeichnung; });
    case eaUser:
        return insert(q, aktUser, saveUser, [&](TUser &u) {
            u.userGruppeId = parent(eaUserGruppe);
            return &u.userName;
        });
    case eaComputer:
        return insert(q, aktComputer, saveComputer, [&](TComputer &c) {
            c.raumId = parent(eaRaum);
            c.kostenstelleId = parent(eaKostenstelle);
            return &c.dnsName;
        });
    case eaPrinter:
        return insert(q, aktPrinter, savePrinter, [&](TZAMPrinter &p) {
            p.raumId = parent(eaRaum);
            p.kostenstelleId = parent(eaKostenstelle);
            p.zaehlerStartDatum = nowDateTime();
            return &p.bezeichnung;
        });
    default:
        return {};
    }
}

void deleteElements(TQuery &q, const QList<TreeElement> &elements, const std::function<void(int done)> &progress)
{
    // Stored whole or not at all, and committed once, not once for each
    // element: every commit waits for the disk.
    Transaction transaction(q.database());
    int done = 0;
    for (const TreeElement &element : elements) {
        const int kind = elementArtNormalisieren(element.image);
        // Outputs are handled before the id is tested, because the guard for row 1 must not hold
        // back an output.
        if (kind == eaOutput)
            deleteOutput(q, element.id);
        else if (element.id != 1) {
            switch (kind) {
            case eaComputer:
                deleteComputer(q, element.id);
                break;
            case eaPrinter:
                deletePrinter(q, element.id);
                break;
            case eaUserGruppe:
                deleteUserGruppe(q, element.id);
                break;
            case eaUser:
                deleteUser(q, element.id);
                break;
            case eaStandort:
                deleteStandort(q, element.id);
                break;
            case eaGebaeude:
                deleteGebaeude(q, element.id);
                break;
            case eaRaum:
                deleteRaum(q, element.id);
                break;
            case eaKostenstelle:
                deleteKostenstelle(q, element.id);
                break;
            default:
                break;
            }
        }
        // Elements passed over count as well, so the last call reports elements.size(). The call
        // runs inside the open transaction: an exception from it also prevents the commit.
        if (progress)
            progress(++done);
    }
    transaction.commit();
}
