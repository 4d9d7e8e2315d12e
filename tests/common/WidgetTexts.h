#pragma once

// The texts that list and combo boxes show, top to bottom, as tests compare
// them. For tests of windows only: they link the widgets.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

inline QStringList listItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

inline QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
