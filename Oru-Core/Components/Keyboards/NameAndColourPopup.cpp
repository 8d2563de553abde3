/*
 * Shows one channel's name and colour and writes the user's edits back to that channel. Setup
 * builds the widgets once and must come first: before it ChangeChannel is ignored and Open has no
 * form to appear on. ChangeChannel then picks the channel and fills the widgets, while the two
 * Channel...Changed slots refresh them when that same channel changes elsewhere. Edits pass
 * through MayEdit before they reach the channel. mRect holds the centred place that Open uses and
 * against which outside touches are tested.
 */
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

cNameAndColourPopup::cNameAndColourPopup(QWidget* parent)
    : QWidget(parent)
{
    SetHelpTag(QStringLiteral("NameAndColourPopup"));
    hide();
}

cNameAndColourPopup::~cNameAndColourPopup() = default;

void cNameAndColourPopup::Setup(cFormBase* form)
{
    // A second call is ignored completely: the form of the first call stays, and the widgets and
    // connections are not made twice.
    if (mSetUp)
    {
        return;
    }
    mForm = form;
    Build();
    mSetUp = true;
}

void cNameAndColourPopup::Build()
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cNameAndColourPopup"));
    }
    resize(734, 542);
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("Layout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    mMainPanel = new cStyledPanel(this);
    mMainPanel->setObjectName(QStringLiteral("mMainPanel"));
    mMainPanel->SetStyle(3);
    layout->addWidget(mMainPanel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Index 1 is the spacer, so spare height goes below the panel. When ChangeChannel hides the
    // name editor, the panel can shrink towards the top instead of stretching over the popup.
    layout->setStretch(1, 1);

    auto* inner = new QVBoxLayout(mMainPanel);
    inner->setObjectName(QStringLiteral("InnerLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(5, 5, 5, 5);

    auto* header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("HeaderLayout"));
    header->setSpacing(5);
    header->setContentsMargins(0, 0, 10, 0);
    mNameAndColourPanel = new cStyledPanel(mMainPanel);
    mNameAndColourPanel->setObjectName(QStringLiteral("mNameAndColourPanel"));
    mNameAndColourPanel->SetStyle(7);
    mNameAndColourPanel->SetCornerRadius(6);
    mNameAndColourPanel->setFixedWidth(174);
    mNameAndColourPanel->SetBorderColour(Qt::white);
    auto* nameLayout = new QHBoxLayout(mNameAndColourPanel);
    nameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    nameLayout->setSpacing(0);
    nameLayout->setContentsMargins(5, 5, 5, 5);
    mNameDisplay = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                    mNameAndColourPanel);
    mNameDisplay->setObjectName(QStringLiteral("mNameDisplay"));
    mNameDisplay->SetAlignment(Qt::AlignCenter);
    nameLayout->addWidget(mNameDisplay);
    header->addWidget(mNameAndColourPanel);

    mColourBackground = new cStyledPanel(mMainPanel);
    mColourBackground->setObjectName(QStringLiteral("mColourBackground"));
    mColourBackground->SetStyle(3);
    auto* colourLayout = new QHBoxLayout(mColourBackground);
    colourLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    colourLayout->setContentsMargins(5, 5, 5, 5);
    mColourSelect = new cChannelColourSelectWidget(mColourBackground);
    mColourSelect->setObjectName(QStringLiteral("mColourSelect"));
    mColourSelect->setMinimumSize(433, 50);
    mColourSelect->SetButtonHeight(50);
    colourLayout->addWidget(mColourSelect);
    header->addWidget(mColourBackground);
    header->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    mBackSwitch = new cSwitchWidget(mMainPanel);
    mBackSwitch->setObjectName(QStringLiteral("mBackSwitch"));
    mBackSwitch->setMinimumSize(80, 30);
    mBackSwitch->SetStyle(LED_RED_STYLE);
    mBackSwitch->SetMomentary(true);
    mBackSwitch->SetLabel(QCoreApplication::translate("Button label", "Close"),
                          SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                          SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                          SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    header->addWidget(mBackSwitch);
    inner->addLayout(header);

    auto* editLayout = new QVBoxLayout;
    editLayout->setObjectName(QStringLiteral("ChannelNameEditLayout"));
    mNameEdit = new cNameEditWidget(mMainPanel);
    mNameEdit->setObjectName(QStringLiteral("mChannelNameWidget"));
    mNameEdit->setMinimumSize(722, 410);
    mNameEdit->SetQuickNameType(QUICK_NAME_CHANNEL);
    editLayout->addWidget(mNameEdit);
    inner->addLayout(editLayout);

    connect(mColourSelect, &cChannelColourSelectWidget::UserColourSelection, this,
            &cNameAndColourPopup::ColourSelectionChange);
    connect(mBackSwitch, &cSwitchWidget::Released, this, &cNameAndColourPopup::BackSwitchPressed);
    connect(mNameEdit, &cNameEditWidget::NameApplied, this, &cNameAndColourPopup::Apply);
    connect(mNameEdit, &cNameEditWidget::Close, this, &cNameAndColourPopup::Close);
    // Qt holds back the resize event of a hidden widget until it is shown, so the rectangle is
    // worked out here too; the first Open needs it before any resizeEvent has run.
    mRect = CentredOnScreen(size());
}

void cNameAndColourPopup::Open()
{
    if (mForm)
    {
        mForm->AddToLocalLayer(this, mRect, eUILayerKeyboard, true);
        show();
        // Joins the rights watch only while open; Close leaves it again. The watch closes the
        // popup through CloseOnRightsChange, which ends in the same Close as the button.
        cRightsWatch::Opened(this, cRightsWatch::SCOPE_RIGHTS);
    }
}

void cNameAndColourPopup::Close()
{
    if (mForm)
    {
        cRightsWatch::Closed(this);
        hide();
        mForm->RemoveFromLocalLayer(this);
    }
}

void cNameAndColourPopup::CloseOnRightsChange()
{
    Close();
}

// Gate for each edit, and also the null check: callers may use mChannel without testing it once
// this returns true. With no mEditRight set, having a channel is enough. The edit text serves only
// the log message, so it should read well after "Request to".
bool cNameAndColourPopup::MayEdit(const char* edit) const
{
    if (!mChannel)
    {
        return false;
    }
    if (mEditRight && !mEditRight(mChannel))
    {
        LOG_ERROR("Request to %s of channel %s refused: the logged-in user may not edit it", edit,
                  qPrintable(mChannel->GetName()));
        return false;
    }
    return true;
}

void cNameAndColourPopup::ChangeChannel(cChannel* channel)
{
    // A null channel does not clear the popup; the previous channel stays selected and shown.
    if (!channel || !mSetUp)
    {
        return;
    }
    mChannel = channel;
    UpdateLabel();
    mNameAndColourPanel->SetBorderColour(channel->GetColour());
    // A channel whose backlight is off gets no colour row at all, so its colour can't be changed
    // from here until the backlight colour becomes another one.
    mColourBackground->setVisible(channel->GetLCDBacklightColour() != LCD_BACKLIGHT_OFF);
    mColourSelect->SetSelectedColour(channel->GetLCDBacklightColour());
    mNameEdit->SetText(channel->GetName());
    const eChannelStripType type = channel->GetChannelStripType();
    // For these two strip types only the header with label, colours and Close remains.
    mNameEdit->setVisible(type != STRIP_MONO_WEDGE && type != STRIP_STEREO_IEM);
}

void cNameAndColourPopup::ChannelNameChanged(QString name, cChannel* channel)
{
    (void)name;
    // Changes of other channels are ignored, so this slot can be connected to a signal covering
    // many channels. The text is read back from the channel and not taken from the name argument.
    if (channel && channel == mChannel)
    {
        UpdateLabel();
        mNameEdit->SetText(channel->GetName());
    }
}

void cNameAndColourPopup::ChannelColourChanged(eLCDBacklightColours colour, QColor screenColour, cChannel* channel)
{
    if (channel && channel == mChannel)
    {
        // Two forms of the colour arrive: the screen colour paints the border, while the backlight
        // value selects the button and decides whether the row is visible.
        mNameAndColourPanel->SetBorderColour(screenColour);
        mColourBackground->setVisible(colour != LCD_BACKLIGHT_OFF);
        mColourSelect->SetSelectedColour(colour);
    }
}

void cNameAndColourPopup::BackSwitchPressed()
{
    Close();
}

void cNameAndColourPopup::Apply(QString name)
{
    if (MayEdit("rename"))
    {
        // Only the first eight characters are kept: "Lead Vocal" is stored as "Lead Voc".
        mChannel->SetName(name.left(8));
    }
}

void cNameAndColourPopup::ResetName()
{
    if (MayEdit("reset the name"))
    {
        mChannel->ResetName();
    }
}

void cNameAndColourPopup::ColourSelectionChange(eLCDBacklightColours colour)
{
    if (!mChannel)
    {
        // Without a channel the choice is only remembered; no right is checked and nothing is
        // written.
        mLastColour = colour;
        return;
    }
    if (!MayEdit("change the colour"))
    {
        // The buttons show the channel's colour again.
        mColourSelect->SetSelectedColour(mChannel->GetLCDBacklightColour());
        return;
    }
    // Set only after the right has been checked, so a refused choice leaves the remembered colour
    // as it was.
    mLastColour = colour;
    mChannel->SetLCDBacklightColour(colour);
}

void cNameAndColourPopup::ExternalCloseRequest(QPoint Pos)
{
    // Pos must be in the same coordinates as mRect, the rectangle handed to the form's layer.
    // Touches inside the popup are ignored and only those around it close it.
    if (!mRect.contains(Pos))
    {
        Close();
    }
}

void cNameAndColourPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the rectangle in step with the actual size, for the next Open as well as for the
    // outside test in ExternalCloseRequest.
    mRect = CentredOnScreen(size());
}

void cNameAndColourPopup::UpdateLabel()
{
    // With no channel the label is emptied, so no earlier name stays on show.
    if (!mChannel)
    {
        mNameDisplay->SetText(QString());
        return;
    }
    const eChannelStripType type = mChannel->GetChannelStripType();
    const int number = mChannel->GetNumber();
    QString numberText;
    // Channel numbers count from 0 and are shown from 1. A stereo input covers two numbers, so
    // number 4 reads "5/6"; a mono input, or a strip of another type even if stereo, reads "5".
    if (type == STRIP_INPUT && mChannel->IsStereo())
    {
        numberText = QCoreApplication::translate(
                         "cUIArgumentOrderTr", "%1/%2",
                         "Stereo channel separator - %1:Left channel number, %2:Right channel number")
                         .arg(number + 1)
                         .arg(number + 2);
    }
    else
    {
        numberText = QStringLiteral("%1").arg(number + 1);
    }
    // The label has two lines: the name above, the short type name and number below. For number 0
    // named "Kick" that is "Kick", then the type name, a space and "1".
    mNameDisplay->SetText(mChannel->GetName() + QStringLiteral("\n") +
                          QStringLiteral("%1 ").arg(cOruUIUtility::GetShortChannelTypeName(type, true)) + numberText);
}
