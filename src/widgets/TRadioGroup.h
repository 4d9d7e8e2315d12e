#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// A titled group of radio buttons chosen by index. itemClicked() is emitted
// whenever the chosen item changes, by the user or by setItemIndex(), so the
// handler runs alike for both.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    // Replaces the items; afterwards no item is chosen (and nothing is emitted).
    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }
    void setColumns(int columns);

    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);

Q_SIGNALS:
    void itemClicked();

private:
    void rebuild();

    QStringList m_items;
    int m_columns = 1;
    int m_itemIndex = -1;
    QButtonGroup *m_buttons;
    QGridLayout *m_layout;
};
