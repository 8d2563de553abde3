#pragma once

#include <QString>

class cFormRows;
class cStyledPanel;
class QWidget;

// The three panels of a page that moves files between the console and the USB stick, side by side across the
// page: the console's list, the transfer controls between (at least 200 pixels wide) and the stick's list, each
// titled along its top (the lists' titles at the left, the controls' centred).
struct sTransferPagePanels
{
    const char* mConsolePanel;
    QString mConsoleTitle;
    const char* mControlsPanel;
    QString mControlsTitle;
    const char* mStickPanel;
    QString mStickTitle;
};

void LayOutTransferPanels(QWidget* page, const cFormRows* rows, const sTransferPagePanels& panels);

// A list panel's title, at the left of its top (the stick's changes with the stick).
void TitleTransferList(cStyledPanel* panel, const QString& title);
