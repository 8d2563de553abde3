#pragma once

#include "KivNet/Core/NetObject.h"

#include <QString>
#include <QWidget>

class cInsertOverviewForm;
class cOruUIManagerHolder;
class cStyledPanel;
class cTextDisplay;

// The insert tile's own network object: method 4096 whether the selected channel's insert is patched, 4097
// whether it is bypassed (one byte each), handed to the tile's signals. Dispatch thread.
class cInsertOverviewFormDriver : public cNetObject
{
public:
    static constexpr UWORD kAssigned = PARAMETER_BASE + 0;
    static constexpr UWORD kBypassed = PARAMETER_BASE + 1;

    // Create it under the registry lock.
    cInsertOverviewFormDriver(const char* name, cInsertOverviewForm* tile);
    ~cInsertOverviewFormDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cInsertOverviewForm* mTile;
};

// The insert tile of the overview screens: "Assigned" (yellow) or "Unassigned" (white) for the selected channel's
// insert and, while assigned, "Bypassed" (red) while it is bypassed. It reads the "Channel Selector", which always
// carries the selected channel, so it has no channel of its own. Display only. GUI thread.
class cInsertOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cInsertOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cInsertOverviewForm() override;

    // Once, with the overview's prefix ("Input" or "Mix").
    void Setup(const QString& prefix);

    cStyledPanel* GetPanel() const { return mPanel; }
    cTextDisplay* GetAssignedText() const { return mAssignedText; }
    cTextDisplay* GetBypassedText() const { return mBypassedText; }

signals:
    void SignalInsertAssigned(bool assigned);
    void SignalInsertBypassed(bool bypassed);

public slots:
    void InsertSignaledAssigned(bool assigned);
    void InsertSignaledBypassed(bool bypassed);

private:
    cOruUIManagerHolder* const mHolder;
    cStyledPanel* mPanel = nullptr;
    cTextDisplay* mAssignedText = nullptr;
    cTextDisplay* mBypassedText = nullptr;
    cInsertOverviewFormDriver* mDriver = nullptr;
};
