#pragma once

// Makes one kind of change of a table fail on one connection to an SQLite
// file while it lives, to show what an action leaves behind when the database
// refuses a part of it: either the statement itself fails, or it succeeds and
// the commit of its transaction fails (it broke a rule that is checked only
// then). Only TEMP objects are made, which no other connection sees.
//
//     const RefusedChange refused(db.database().connection(), "INSERT", "N", RefusedChange::At::Commit);

#include <QSqlDatabase>
#include <QString>

class RefusedChange
{
public:
    enum class At { Statement, Commit };

    // `change` is INSERT, UPDATE or DELETE.
    RefusedChange(const QSqlDatabase &connection, const QString &change, const QString &table, At at);
    ~RefusedChange();
    RefusedChange(const RefusedChange &) = delete;
    RefusedChange &operator=(const RefusedChange &) = delete;

private:
    void run(const QString &sql);

    QSqlDatabase m_connection;
    bool m_checkedKeys = false; // whether the connection checked foreign keys before
};
