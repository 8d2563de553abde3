/*
 * Holds the helpers behind the row tables that cannot be constexpr. Some pack the managers' holder
 * into a row context and read it back, two make widgets for made rows, and the rest put labels on
 * switches and titles on panels after the rows exist.
 */
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include <QImage>

cOruUIManagerHolder* FormRow::HolderOf(const sFormRowContext& context)
{
    // The context keeps the holder under a more general type, so the cast also gives null for an
    // object of another class.
    return qobject_cast<cOruUIManagerHolder*>(context.mHolder);
}

// The context is taken by value: the caller's own copy keeps its holder, and all other fields pass
// through unchanged.
sFormRowContext FormRow::WithHolder(cOruUIManagerHolder* holder, sFormRowContext context)
{
    context.mHolder = holder;
    return context;
}

// The engine prefix comes before the driver prefix. Both are byte arrays, so swapped arguments
// still compile and merely name the wrong objects.
sFormRowContext FormRow::OnScreen(cOruUIManagerHolder* holder, const QByteArray& enginePrefix,
                                  const QByteArray& prefix)
{
    sFormRowContext context;
    context.mPrefix = prefix;
    context.mEnginePrefix = enginePrefix;
    context.mManager = holder ? holder->GetExternalControllerManager() : nullptr;
    context.mHolder = holder;
    return context;
}

QWidget* FormRow::MakePlainWidget(QWidget* parent, const sFormRow& row)
{
    // The row is unused, but the parameter must stay to match the maker signature that Made()
    // takes.
    Q_UNUSED(row);
    return new QWidget(parent);
}

QWidget* FormRow::MakeBackgroundImage(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    cImageManager::Instance();
    auto* image = new cImageWidget(parent);
    image->SetImage(QImage(QStringLiteral(":/Backgrounds/NoisyBackground.png")), cImageWidget::SCALE_NATURAL_SIZE);
    return image;
}

void FormRow::LabelSwitch(cSwitchWidget* button, const QString& text)
{
    button->SetLabel(text, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
}

void FormRow::LabelSwitch(cSwitchWidget* button, const QString& off, const QString& on)
{
    button->SetLabel(off, on, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
}

// The words come from the shared button-label translations, and the styles from the two-text
// LabelSwitch(), so a style change there reaches these switches too.
void FormRow::LabelOffOn(cSwitchWidget* option)
{
    LabelSwitch(option, cUICommonTr::tr("OFF", "Button label"), cUICommonTr::tr("ON", "Button label"));
}

void FormRow::TitlePanels(const cFormRows* rows, std::initializer_list<sPanelTitle> titles)
{
    for (const sPanelTitle& title : titles)
    {
        if (cStyledPanel* panel = rows->Get<cStyledPanel>(title.mPanel))
        {
            panel->SetTitle(title.mTitle, 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
        }
    }
}
