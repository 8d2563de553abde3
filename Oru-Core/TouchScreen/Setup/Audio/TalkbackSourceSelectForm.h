#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cOruUIManagerHolder;
class cParametricWidget;
class cStyledPanel;
class cSwitchWidget;
class cTalkSourceEditor;
class cValueWidget;

// The talkback page's "SOURCE" menu: where talkback's audio comes from (none, an input socket, an I/O port input,
// an effect output or a USB input) chosen with Apply and Cancel against talkback's receive point, the pre-amp of a
// socket source, talkback's high-pass filter with its curve, its level after the trim, and whether the talk key
// latches and PAFL dims while talking. Every control is bound to an engine or surface object. GUI thread.
class cTalkbackSourceSelectForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cTalkbackSourceSelectForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cTalkbackSourceSelectForm() override;

    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cStyledPanel* GetPanel(const char* name) const;
    cParametricWidget* GetGraph() const;
    cTalkSourceEditor* GetSource() const { return mSource; }

private slots:
    void SourceShown(bool routed, bool preamp);

private:
    void LinkGraph(cOruUIManagerHolder* holder);

    cFormRows* mRows = nullptr;
    cTalkSourceEditor* mSource = nullptr;
};
