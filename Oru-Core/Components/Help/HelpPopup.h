#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/PopupMenuBase.h"

class cFormWindow;
class cHelpViewer;
class cStyledPanel;

// The panel in which the top-level window shows the help: a menu that slides up over the whole screen, above
// everything else (the window's help layer, modal), holding the help viewer. GUI thread.
class cHelpPopup : public cPopupMenuBase
{
    Q_OBJECT

public:
    explicit cHelpPopup(cFormWindow* window);
    ~cHelpPopup() override;

    cHelpViewer* GetViewer() const { return mViewer; }
    cStyledPanel* GetSlidingPanel() const { return mPanel; }

protected:
    void AddMenuToLayer() override;
    void RemoveMenuFromLayer() override;

private:
    cFormWindow* mWindow;
    cHelpViewer* mViewer;
    cStyledPanel* mPanel;
};

// A page whose whole content is one help topic, for the tabs that show help: the topic of its help tag, loaded once
// when the page is made. GUI thread.
class cStaticHelpForm : public cFormBase
{
    Q_OBJECT

public:
    cStaticHelpForm(const QString& helpTag, const QString& helpLinkName, QWidget* parent);
    ~cStaticHelpForm() override;

    cHelpViewer* GetViewer() const { return mHelpViewer; }

private:
    cStyledPanel* mPanel;
    cHelpViewer* mHelpViewer;
};
