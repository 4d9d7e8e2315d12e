/*
 * Moves tree elements in two steps that share one kind and one list of ids. copy checks the
 * selection in local variables and fills both members only at the end; moveTo picks the parent
 * column that fits the buffered kind and the target and rewrites it for each id inside a single
 * transaction. forgetDeleted compares the ids with the table of that kind. The kind alone tells
 * whether the buffer is empty, so the two members have to change together.
 */
#include "jobs/CopyBuffer.h"

#include "base/MessageTexts.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "platform/Database.h"

#include <QSet>
#include <functional>

namespace {

// Stores the element's reference to the new parent, and nothing else.
template <typename R>
void moveOne(TQuery &q, int id, std::unique_ptr<R> (*read)(TQuery &, int), int R::*reference, int parentId)
{
    changeStoredRow(q, read, id, [&](R &element) { element.*reference = parentId; });
}

} // namespace

CopyBuffer::Copy CopyBuffer::copy(const QList<TreeElement> &selected)
{
    // Cleared before the first check, so that each refusal below leaves nothing of the previous
    // copy behind.
    m_art = eaKeine;
    m_ids.clear();
    int art = eaKeine;
    QList<int> ids;
    for (const TreeElement &element : selected) {
        const int kind = elementArtNormalisieren(element.image);
        if (art != eaKeine && kind != art)
            return Copy::kindsDiffer;
        art = kind;
        ids << element.id;
    }
    if (art == eaKeine)
        return Copy::kindsDiffer;
    // moveTo has no branch for these kinds, so they are turned away before they can fill the
    // buffer.
    if (art == eaUserGruppe || art == eaStandort || art == eaKostenstelle || art == eaOutput)
        return Copy::cannotMove;
    m_art = art;
    m_ids = std::move(ids);
    return Copy::copied;
}

CopyBuffer::Move CopyBuffer::moveTo(TQuery &q, TreeElement target) const
{
    if (isEmpty())
        return Move::bufferEmpty;
    // What one buffered element becomes; all share the kind and the target.
    const int parent = target.id;
    const bool raum = target.image == eaRaum;
    // Room and cost centre are separate columns of a computer or printer. The target picks one of
    // them, so a move into a room leaves the cost centre as it was.
    const bool device = raum || target.image == eaKostenstelle;
    std::function<void(int id)> move;
    if (m_art == eaComputer && device) {
        move = [&](int id) {
            moveOne(q, id, getComputer, raum ? &TComputer::raumId : &TComputer::kostenstelleId, parent);
        };
    } else if (m_art == eaPrinter && device) {
        move = [&](int id) {
            moveOne(q, id, getPrinter, raum ? &TZAMPrinter::raumId : &TZAMPrinter::kostenstelleId, parent);
        };
    } else if (m_art == eaUser && target.image == eaUserGruppe) {
        move = [&](int id) { moveOne(q, id, getUser, &TUser::userGruppeId, parent); };
    } else if (m_art == eaGebaeude && target.image == eaStandort) {
        move = [&](int id) { moveOne(q, id, getGebaeude, &TGebaeude::standortId, parent); };
    } else if (m_art == eaRaum && target.image == eaGebaeude) {
        move = [&](int id) { moveOne(q, id, getRaum, &TRaum::gebaeudeId, parent); };
    } else {
        return Move::cannotBeAssigned;
    }
    // Opened only once a branch has matched. An exception from one id skips the commit, so the ids
    // before it are not moved either.
    Transaction transaction(q.database());
    for (int id : m_ids)
        move(id);
    transaction.commit();
    return Move::moved;
}

void CopyBuffer::forgetDeleted(TQuery &q)
{
    QString table;
    switch (m_art) {
    case eaComputer:
        table = RecordColumns<TComputer>::table();
        break;
    case eaPrinter:
        table = RecordColumns<TZAMPrinter>::table();
        break;
    case eaUser:
        table = RecordColumns<TUser>::table();
        break;
    case eaGebaeude:
        table = RecordColumns<TGebaeude>::table();
        break;
    case eaRaum:
        table = RecordColumns<TRaum>::table();
        break;
    default:
        // An empty buffer has the kind eaKeine and ends here, before any table is read.
        return;
    }
    const QList<int> stored = getIdListe(q, table);
    const QSet<int> exists(stored.begin(), stored.end());
    m_ids.removeIf([&exists](int id) { return !exists.contains(id); });
    // isEmpty looks at the kind and not at the list, so the kind must go with the last id.
    if (m_ids.isEmpty())
        m_art = eaKeine;
}

QString cannotBeAssignedText(int art)
{
    QString kind;
    switch (art) {
    case eaComputer:
        kind = MSG_COMPUTER;
        break;
    case eaPrinter:
        kind = MSG_PRINTER;
        break;
    case eaUser:
        kind = MSG_USER;
        break;
    case eaGebaeude:
        kind = MSG_BUILDING;
        break;
    case eaRaum:
        kind = MSG_AREA;
        break;
    default:
        break;
    }
    return kind + QLatin1Char(' ') + MSG_ELEMENTCANNOTBEASSIGNED;
}
