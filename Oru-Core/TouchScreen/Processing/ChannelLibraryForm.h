#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/TouchScreen/Forms/LibraryPanelParts.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"
#include "Oru-Core/UIModel/Storage/PatchFlags.h"

#include <QList>
#include <QRect>
#include <QStringList>

class cChannel;
class cFormRows;
class cListboxWidget;
class cOruUIManagerHolder;
class cPolygonPanel;
class cPopupMessage;
class cSwitchWidget;

// The whole processing of one input channel or mix as a named library entry: digital attenuation, filters, gate,
// EQ, compressor, delay and the source's pre-amp. A "Library" switch opens a popup area with the entries and the
// Recall, Store New, Overwrite and "Recall PreAmp" controls. A store keeps one block per group of processing in a
// fixed order; a recall sends each block to the objects of its group on the channel selected now, so an entry
// stored from one channel sets another. Follows the selected channel by itself; covered for users without
// "Libraries". GUI thread.
class cChannelLibraryForm : public cFormBase, public cLibraryPanelParts
{
    Q_OBJECT

public:
    enum eInputChannelLibraryObjects
    {
        INPUT_DIGITAL_ATTENUATOR = 0,
        INPUT_HPF = 1,
        INPUT_GATE = 2,
        INPUT_GATE_SCF = 3,
        INPUT_PEQ = 4,
        INPUT_COMP = 5,
        INPUT_COMP_SCF = 6,
        INPUT_DELAY = 7,
        INPUT_PREAMP = 8,
        INPUT_GROUPS = 9,
    };
    enum eMixChannelLibraryObjects
    {
        MIX_DIGITAL_ATTENUATOR = 0,
        MIX_PEQ = 1,
        MIX_COMP = 2,
        MIX_COMP_SCF = 3,
        MIX_GEQ = 4,
        MIX_DELAY = 5,
        MIX_PREAMP = 6,
        MIX_GROUPS = 7,
    };
    static constexpr int kPopupWidth = 341;
    static constexpr int kPopupHeight = 510;

    explicit cChannelLibraryForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cChannelLibraryForm() override;

    void SetLibraryType(const QString& type);
    QStringList GetInputLibraryObjectNames(eInputChannelLibraryObjects group, bool recall) const;
    QStringList GetMixLibraryObjectNames(eMixChannelLibraryObjects group, bool recall) const;
    // The flag bytes that pick one channel's delay out of a block holding the delays of all channels of its kind.
    cPatchFlags GetDelayPatchFlags(UBYTE channel, bool partner) const;

    void RefreshLibraryList();
    void UpdateButtons();
    void StoreLibrary(const QString& name);
    void OverwriteSelectedLibrary();
    void RecallSelectedLibrary();
    void SelectLibrary(const sLibraryKey& key);

    cChannel* GetChannel() const { return mChannel; }
    const QString& GetLibraryType() const { return mLibraryType; }
    bool IsPopupShown() const { return mPopupShown; }
    const QRect& GetPopupRect() const { return mPopupRect; }
    cPolygonPanel* GetPopupArea() const;
    cListboxWidget* GetList() const;
    cSwitchWidget* GetButton(const char* row) const;

    void FormShown() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

public slots:
    void ChangeChannel(cChannel* channel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void LibraryButtonClicked(UBYTE State);
    void RecallButtonClicked();
    void StoreNewButtonClicked();
    void OverwriteButtonClicked();
    void LibrariesChanged();
    void SelectedLibraryChanged();
    void UserChanged();

private:
    void CreateWidgets();
    void ConnectSignals();
    void CreateLibrary(const QString& name);
    void AskBeforeOverwriting(const QString& name);
    void UpdatePopupPolygon();
    bool IsInput() const;
    bool IsMix() const;
    bool PreAmpOn() const;
    // The names of every group, in group order, for a store.
    QStringList StoreNames() const;
    QStringList GroupNames(int group, bool recall) const;

    cChannel* mChannel = nullptr;
    QString mLibraryType;
    cFormRows* mRows = nullptr;
    QRect mPopupRect = QRect(0, 0, -1, -1);
    bool mPopupShown = false;
};
