/*
 * Plants a temporary trigger on the chosen table, so that the next matching change is refused. In
 * one mode the trigger raises an error itself; in the other it writes a row that breaks a deferred
 * foreign key, which SQLite reports only at commit. The destructor drops these objects again.
 */
#include "RefusedChange.h"

#include <QSqlError>
#include <QSqlQuery>

RefusedChange::RefusedChange(const QSqlDatabase &connection, const QString &change, const QString &table, At at)
    : m_connection(connection)
{
    // This fills %1 to %3 and leaves %4, the trigger's body, for the arg() call of each branch.
    const QString trigger = QStringLiteral("CREATE TEMP TRIGGER refused_change %1 %2 ON %3 BEGIN %4; END")
                                .arg(at == At::Statement ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"), change,
                                     table);
    if (at == At::Statement) {
        run(trigger.arg(QStringLiteral("SELECT RAISE(ABORT, 'refused')")));
        return;
    }
    // A row that points nowhere, checked only when the transaction commits.
    QSqlQuery keys(m_connection);
    m_checkedKeys = keys.exec(QStringLiteral("PRAGMA foreign_keys")) && keys.next() && keys.value(0).toBool();
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
    run(QStringLiteral("CREATE TEMP TABLE refused_target (id INTEGER PRIMARY KEY)"));
    run(QStringLiteral("CREATE TEMP TABLE refused_reference "
                       "(target INTEGER REFERENCES refused_target (id) DEFERRABLE INITIALLY DEFERRED)"));
    // refused_target stays empty, so the reference to 1 finds no row.
    run(trigger.arg(QStringLiteral("INSERT INTO refused_reference VALUES (1)")));
}

RefusedChange::~RefusedChange()
{
    // The trigger goes first because it writes to refused_reference, and the referring table goes
    // before its target.
    run(QStringLiteral("DROP TRIGGER IF EXISTS temp.refused_change"));
    run(QStringLiteral("DROP TABLE IF EXISTS temp.refused_reference"));
    run(QStringLiteral("DROP TABLE IF EXISTS temp.refused_target"));
    run(QStringLiteral("PRAGMA foreign_keys = %1").arg(m_checkedKeys ? 1 : 0));
}

void RefusedChange::run(const QString &sql)
{
    QSqlQuery query(m_connection);
    if (!query.exec(sql))
        qFatal("%s failed: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}
