#pragma once

#include <QPoint>
#include <QWidget>

class cFormRows;
class cStyledPanel;
class cSwitchWidget;

// The full-screen notice of a locked control surface: a panel "Surface Locked" with one button, "Unlock Surface",
// marked with a padlock. The home screen places it modal on the global layer; a touch beside the panel does
// nothing, so the surface is unlocked only through the button, which the popup reports. GUI thread.
class cSurfaceLockPopup : public QWidget
{
    Q_OBJECT

public:
    explicit cSurfaceLockPopup(QWidget* owner);

    cStyledPanel* GetMainPanel() const;
    cSwitchWidget* GetUnlockButton() const;

signals:
    void UnlockSurfaceButtonPressed();

public slots:
    void ExternalCloseRequest(QPoint Point);

private:
    cFormRows* mRows;
    QWidget* mOwner;
};
