#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cOruUIManagerHolder;
class cTextDisplay;

// The "I/O Port" page of the setup screen: the name of the card fitted in the option-card slot and, for the two
// cards with settings on this console, their settings panel (the Pallo card's redundancy mode, the MADI card's
// link, routing and auxiliary BNC settings). The panel is chosen once, from the card fitted when the page is
// made. GUI thread.
class cOptionCardForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cOptionCardForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cOptionCardForm() override;

    cTextDisplay* GetCardTypeLabel() const;
    QWidget* GetCardPanel() const;
    // The settings panel of the card, or null for a card without one.
    QWidget* GetSettingsPanel() const { return mSettings; }

private:
    cFormRows* mRows = nullptr;
    QWidget* mSettings = nullptr;
};
