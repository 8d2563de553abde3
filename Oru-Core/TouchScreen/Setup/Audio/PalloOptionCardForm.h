#pragma once

#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"

#include <QWidget>

class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class QTextEdit;

// One redundancy mode of the Pallo card as a row of the mode list: its name, translated in "Pallo Mode Names".
class cPalloModeListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cPalloModeListItem(const cPalloOptionCard::sPalloModeEntry& entry, QObject* parent = nullptr);

    QString GetDescription() const override;
    const cPalloOptionCard::sPalloModeEntry& GetEntry() const { return mEntry; }

private:
    cPalloOptionCard::sPalloModeEntry mEntry;
};

// The Pallo card's settings on the I/O port page: its redundancy mode, chosen from a drop-down on the hosting
// page and bound both ways to "Pallo Option Card" 0x1002, and the chosen mode's description. GUI thread.
class cPalloOptionCardForm : public QWidget
{
    Q_OBJECT

public:
    cPalloOptionCardForm(cOruUIManagerHolder* holder, cFormBase* host, QWidget* parent);
    ~cPalloOptionCardForm() override;

    cListSelectionWidget* GetModeList() const;
    QTextEdit* GetDescription() const;

public slots:
    void ModeSelectionChanged();

private:
    cFormBase* mHost;
    cFormRows* mRows = nullptr;
};
