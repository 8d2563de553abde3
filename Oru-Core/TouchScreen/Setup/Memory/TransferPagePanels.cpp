/*
 * Lays out a transfer page from panels that already exist: they are looked up by name in the
 * page's rows, placed in one horizontal layout and titled.
 */
#include "Oru-Core/TouchScreen/Setup/Memory/TransferPagePanels.h"

#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include <QHBoxLayout>

void LayOutTransferPanels(QWidget* page, const cFormRows* rows, const sTransferPagePanels& panels)
{
    auto* layout = new QHBoxLayout(page);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretches 1, 0 and 1 share the spare width between the two lists: with the middle at
    // 200, a 790-pixel page leaves 790 - 200 - 2 * 5 = 580, so 290 for each.
    layout->addWidget(rows->Widget(panels.mConsolePanel), 1);
    QWidget* middle = rows->Widget(panels.mControlsPanel);
    middle->setMinimumWidth(200);
    layout->addWidget(middle, 0);
    layout->addWidget(rows->Widget(panels.mStickPanel), 1);
    TitleTransferList(rows->Get<cStyledPanel>(panels.mConsolePanel), panels.mConsoleTitle);
    rows->Get<cStyledPanel>(panels.mControlsPanel)
        ->SetTitle(panels.mControlsTitle, 40, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);
    TitleTransferList(rows->Get<cStyledPanel>(panels.mStickPanel), panels.mStickTitle);
}

void TitleTransferList(cStyledPanel* panel, const QString& title)
{
    panel->SetTitle(title, 40, cStyledPanel::TITLE_TOP, Qt::AlignLeft | Qt::AlignVCenter);
}
