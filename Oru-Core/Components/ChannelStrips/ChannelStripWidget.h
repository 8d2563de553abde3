#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class cChannel;
class cColouredWidget;
class cStyledPanel;
class cTextDisplay;

// The arrangement of the name's text in the name panel; every value rebuilds the panel the same way.
enum eVerticalTextArrangement
{
    VERTICAL_TEXT_DEFAULT = 0,
};

// A small upright tile standing for one channel strip of the mixer: the number label at the top and the channel's
// name in a small name panel at the bottom, inside a panel drawn in the channel's backlight colour. The tile
// follows the name and colour of its channel for as long as it lives; its key never changes. A key without a
// channel (an FX send outside the mixer configuration) gives the "INVALID" tile on the red construction texture;
// a key of type 0 a blank tile ("Spacer" when interactive). Only an interactive tile paints its frame and
// selection and reports touches; it never selects itself, the page that owns it does. GUI thread.
class cChannelStripWidget : public QWidget
{
    Q_OBJECT

public:
    // The wide tile with a horizontal name panel, and the narrow one with an upright name panel.
    static constexpr int kWideStyle = 1;
    static constexpr int kNarrowStyle = 2;
    static constexpr int kNameLength = 5;

    cChannelStripWidget(sChannelStripKey key, bool interactive, bool showFullLabel, bool compact, int style,
                        QWidget* parent = nullptr);
    // A null channel gives the key (0, 0).
    cChannelStripWidget(cChannel* channel, bool interactive, bool showFullLabel, bool compact, int style,
                        QWidget* parent = nullptr);
    // A parentless tile of the same key and looks (the picture that follows the finger while it is dragged).
    explicit cChannelStripWidget(const cChannelStripWidget& other);
    ~cChannelStripWidget() override;

    cChannelStripWidget& operator=(const cChannelStripWidget&) = delete;

    const sChannelStripKey& GetKey() const { return mKey; }
    const sChannelStripKey& GetChannelKey() const { return mChannelKey; }
    bool HasChannel() const { return mHasChannel; }
    bool IsInteractive() const { return mInteractive; }
    bool IsSpacer() const { return mIsSpacer; }
    bool IsSelected() const { return mSelected; }
    bool IsCompact() const { return mCompact; }
    bool ShowsFullLabel() const { return mShowFullLabel; }
    int GetStyle() const { return mStyle; }
    int GetDropAction() const { return mDropAction; }
    void SetDropAction(int action) { mDropAction = action; }
    const QColor& GetColour() const { return mColour; }
    const QString& GetKeyText() const { return mKeyText; }
    const QString& GetName() const { return mName; }
    cStyledPanel* GetMainPanel() const { return mMainPanel; }
    cStyledPanel* GetNamePanel() const { return mNamePanel; }
    cTextDisplay* GetNumberDisplay() const { return mNumberDisplay; }
    cTextDisplay* GetNameDisplay() const { return mNameDisplay; }
    cColouredWidget* GetDisabledOverlay() const { return mDisabledOverlay; }
    // A real strip shows a channel or is a spacer; anything else is a placeholder.
    bool IsReal() const { return mChannelKey.mType != STRIP_NONE || mIsSpacer; }

    // Fixes the width: the tile stands for an empty gap of that width from now on.
    void SetStripWidth(UWORD width);
    void SetSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Touched(cChannelStripWidget* Strip, QPoint HotSpot);

public slots:
    void SetName(QString Name, bool Truncate);
    void SetName(QString Name);
    void SetColour(eLCDBacklightColours Colour);
    void SetVerticalTextArrangement(eVerticalTextArrangement Arrangement);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The main panel's layout, which the variants add their controls to (null for a blank tile).
    QVBoxLayout* GetMainLayout() const { return mMainLayout; }
    cChannel* FindChannel() const;

private:
    void Setup(sChannelStripKey key);
    void ApplyPanelColour();

    sChannelStripKey mKey;
    sChannelStripKey mChannelKey;
    bool mHasChannel = false;
    bool mInteractive;
    int mDropAction = 1;
    QColor mColour;
    QString mKeyText;
    QString mName;
    bool mIsSpacer = false;
    bool mShowFullLabel;
    bool mCompact;
    int mStyle;
    cStyledPanel* mMainPanel = nullptr;
    QVBoxLayout* mMainLayout = nullptr;
    cStyledPanel* mNamePanel = nullptr;
    cTextDisplay* mNameDisplay = nullptr;
    cTextDisplay* mNumberDisplay = nullptr;
    mutable int mMinimumWidth = -1;
    mutable int mMinimumHeight = -1;
    mutable bool mMinimumSizeValid = false;
    cColouredWidget* mDisabledOverlay = nullptr;
    bool mSelected = false;
};
