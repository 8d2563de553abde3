#pragma once

#include <QPixmap>
#include <QWidget>

#include "KivNet/Core/KivNetTypes.h"

class cFXImages;
class cFXUnit;
class cMeterWidget;
struct sFXPanelContext;
class cTextDisplay;

// What the rack buttons ask of the FX screen that holds them: show a unit.
class cFXUnitSelector
{
public:
    virtual ~cFXUnitSelector() = default;
    virtual void SelectFXUnit(UBYTE unit, bool releaseExternalControl) = 0;
};

// The tile of one FX unit in the rack row of the FX screen (91 x 70): the unit's number plate and the logo of the
// loaded effect family, the name of the source patched to its input, the program's name and a one- or two-bar
// meter of its return. A left press selects the unit on the screen, which marks the selected tile. Its pictures and
// the notice of a new input configuration come from the context it is handed. GUI thread.
class cFXUnitButton : public QWidget
{
    Q_OBJECT

public:
    cFXUnitButton(const sFXPanelContext& context, cFXUnitSelector* screen, cFXUnit* unit, QWidget* parent);
    ~cFXUnitButton() override;

    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }
    int GetEffectFamily() const { return mEffectFamily; }
    cFXUnit* GetFXUnit() const { return mFXUnit; }
    cTextDisplay* GetInputName() const { return mInputName; }
    cTextDisplay* GetProgramName() const { return mProgramName; }
    cMeterWidget* GetMeter(int side) const { return side == 0 ? mLeftMeter : mRightMeter; }

public slots:
    void IFXDSPProgTypeChanged(cFXUnit* Unit);
    // Shows the meters by the unit's patching: none for a unit fed and returned elsewhere than a channel, two
    // for a stereo destination or two mono inserts, else one.
    void ShowHideMeters();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadLogos();
    // A name on one of the tile's lines, fitted to it.
    static void ShowName(cTextDisplay* display, const QString& name);

    cFXImages* const mImages;
    cFXUnitSelector* mScreen;
    bool mSelected = false;
    QPixmap mNumberBackground;
    QPixmap mLogo;
    QPixmap mSelectedNumberBackground;
    QPixmap mSelectedLogo;
    cFXUnit* mFXUnit;
    int mEffectFamily = 0;
    cTextDisplay* mNumber = nullptr;
    cTextDisplay* mInputName = nullptr;
    cTextDisplay* mProgramName = nullptr;
    cMeterWidget* mLeftMeter = nullptr;
    cMeterWidget* mRightMeter = nullptr;
};
