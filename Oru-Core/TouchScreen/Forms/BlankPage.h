#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cNorthToolbar;

// A page whose form comes with a later screen: it holds the page's place (named, with its help tag) and shows
// nothing of its own; a whole screen's place shows the screen's title in a north toolbar. GUI thread.
class cBlankPage : public cFormBase
{
    Q_OBJECT

public:
    cBlankPage(const QString& name, const QString& helpTag, QWidget* parent = nullptr);
    // A screen's place: the title in a north toolbar across the top.
    cBlankPage(const QString& name, const QString& helpTag, const QString& title, QWidget* parent = nullptr);

    cNorthToolbar* GetNorthToolbar() const { return mToolbar; }

private:
    cNorthToolbar* mToolbar = nullptr;
};
