/*
 * Lays out the input and mix overview screens and turns a touch on a tile into a page change. The
 * base constructor builds the shared tiles around a bottom-left tile supplied by the derived
 * class. The derived constructor must then call SetUpTiles, which prepares the tiles and records
 * in mTabs which page each one opens. eventFilter looks the touched tile up there and calls the
 * stored member function on the processing screen.
 */
#include "Oru-Core/TouchScreen/Processing/OverviewForms.h"

#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/TouchScreen/Processing/ChannelLibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/OverviewDynamicsTiles.h"
#include "Oru-Core/TouchScreen/Processing/OverviewEQTiles.h"
#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
// Each row is added with stretch 1, so the two rows share the height equally as far as their
// minimum sizes allow.
QHBoxLayout* Row(QVBoxLayout* column, const char* name)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    row->setSpacing(5);
    column->addLayout(row, 1);
    return row;
}

// Returns the widget with its own type, so a tile can be created, named and stored in its member
// in one statement.
template <class tWidget>
tWidget* Named(tWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
// The managers' holder the processing screen was given, handed to every tile.
cOruUIManagerHolder* Managers(const cProcessingForm* processing)
{
    return processing ? processing->GetManagerHolder() : nullptr;
}
} // namespace

// bottomLeft must not be null, as it is used without a test. processing may be null here: Managers
// then hands the tiles a null holder.
cOverviewForm::cOverviewForm(cProcessingForm* processing, QWidget* parent, const char* preampName,
                             QWidget* bottomLeft, const char* bottomLeftName)
    : cFormBase(parent)
    , mProcessing(processing)
{
    SetHelpTag(QStringLiteral("Overview"));
    resize(790, 510);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(5);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* top = Row(column, "mTopRowLayout");
    QHBoxLayout* bottom = Row(column, "mBottomRowLayout");

    mPreamp = Named(new cPreampOverviewForm(Managers(processing), this), preampName);
    // Both rows use stretches 2, 2 and 1 so that their columns line up. At the initial width of
    // 790, less two gaps of 5, that gives about 312, 312 and 156.
    top->addWidget(mPreamp, 2);
    mPEQ = Named(new cPEQOverviewForm(Managers(processing), this), "mPEQOverview");
    top->addWidget(mPEQ, 2);
    mInsert = Named(new cInsertOverviewForm(Managers(processing), this), "mInsertOverview");
    top->addWidget(mInsert, 1);
    mBottomLeft = Named(bottomLeft, bottomLeftName);
    // The tile was made before this object existed and so came without a parent. From here on the
    // screen owns it and deletes it.
    mBottomLeft->setParent(this);
    bottom->addWidget(mBottomLeft, 2);
    mCompressor = Named(new cCompressorOverviewForm(Managers(processing), this), "mCompressorOverview");
    bottom->addWidget(mCompressor, 2);
    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("mBottomRightLayout"));
    right->setSpacing(5);
    bottom->addLayout(right, 1);
    mDelay = Named(new cDelayOverviewForm(Managers(processing), this), "mDelayOverview");
    right->addWidget(mDelay);
    mLibrary = Named(new cChannelLibraryForm(Managers(processing), this), "mLibraryPanel");
    mLibrary->setMinimumSize(154, 120);
    // A Qt widget can hold only one layout, so one is added only if the panel has not made its
    // own.
    if (!mLibrary->layout())
    {
        auto* libraryBox = new QHBoxLayout(mLibrary);
        libraryBox->setObjectName(QStringLiteral("horizontalLayout"));
        libraryBox->setSpacing(5);
        libraryBox->setContentsMargins(10, 10, 10, 10);
    }
    right->addWidget(mLibrary);
}

cOverviewForm::~cOverviewForm() = default;

// Watching the same tile again replaces its page, since the hash keeps one entry for a tile.
void cOverviewForm::Watch(QWidget* tile, void (cProcessingForm::*show)())
{
    tile->installEventFilter(this);
    mTabs.insert(tile, show);
}

// The bottom-left tile is only watched here, because it is held as a plain QWidget and has to be
// ready from its own constructor.
void cOverviewForm::SetUpTiles(const QString& prefix, void (cProcessingForm::*preampTab)(),
                               const QString& preampTitle, void (cProcessingForm::*bottomLeftTab)())
{
    Watch(mPreamp, preampTab);
    mPreamp->Setup(prefix, preampTitle);
    Watch(mBottomLeft, bottomLeftTab);
    Watch(mInsert, &cProcessingForm::ShowInsertTab);
    mInsert->Setup(prefix);
    Watch(mPEQ, &cProcessingForm::ShowPEQTab);
    mPEQ->Setup(prefix);
    Watch(mCompressor, &cProcessingForm::ShowCompTab);
    mCompressor->Setup(prefix);
    Watch(mDelay, &cProcessingForm::ShowDelayTab);
    mDelay->Setup(prefix);
    // The library panel is not watched, so touches on it stay with its own controls.
    mLibrary->SetLibraryType(prefix);
    AddSubForm(mLibrary);
}

bool cOverviewForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const auto tab = mTabs.constFind(watched);
    // Qt reports the second press of a quick pair as a double click, so both types count as a
    // touch. Releases, other events and objects that are not in mTabs go to the base class.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || tab == mTabs.constEnd())
    {
        return cFormBase::eventFilter(watched, event);
    }
    // Without a processing screen no page opens, but the touch is still consumed.
    if (mProcessing)
    {
        (mProcessing->*tab.value())();
    }
    // True stops the event here, so the tile itself never handles the press.
    return true;
}

// The gate tile is created as a base-class argument, before the QWidget part exists, so it cannot
// be given this as its parent.
cInputOverviewForm::cInputOverviewForm(cProcessingForm* processing, QWidget* parent)
    : cOverviewForm(processing, parent, "mPreampOverview", new cGateOverviewForm(Managers(processing)), "mGateOverview")
{
    setObjectName(QStringLiteral("cInputOverviewForm"));
    SetUpTiles(QStringLiteral("Input"), &cProcessingForm::ShowPreampTab, cUICommonTr::tr("Preamp"),
               &cProcessingForm::ShowGateTab);
}

// Reuses the pre-amp tile for the external input, under another object name, title and page.
cMixOverviewForm::cMixOverviewForm(cProcessingForm* processing, QWidget* parent)
    : cOverviewForm(processing, parent, "mExtInOverview", new cGEQOverviewForm(Managers(processing)), "mGEQOverview")
{
    setObjectName(QStringLiteral("cMixOverviewForm"));
    SetUpTiles(QStringLiteral("Mix"), &cProcessingForm::ShowExtInTab, cUICommonTr::tr("Ext In"),
               &cProcessingForm::ShowGEQTab);
}
