/*
 * Keeps m_itemIndex in step with the checked radio button. Clicks and callers both end in
 * setItemIndex(), while setItems() and setColumns() build the buttons anew. The ids in the button
 * group are the item indexes, which ties the two together.
 */
#include "widgets/TRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(2);
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::setItemIndex);
}

void TRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    m_itemIndex = -1;
    rebuild();
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= m_items.size() || index == m_itemIndex)
        return;
    m_itemIndex = index;
    if (index >= 0) {
        m_buttons->button(index)->setChecked(true);
    } else if (QAbstractButton *checked = m_buttons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // this one step.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    Q_EMIT itemClicked();
}

void TRadioGroup::rebuild()
{
    qDeleteAll(m_buttons->buttons());
    // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, so item 3 goes to
    // row 0 of column 1.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
        button->setChecked(i == m_itemIndex);
        m_buttons->addButton(button, i);
        m_layout->addWidget(button, i % qMax(1, rows), i / qMax(1, rows));
        // At once, not at the next turn of the event loop: the group's size
        // hint counts the new items from here on.
        button->show();
    }
}
