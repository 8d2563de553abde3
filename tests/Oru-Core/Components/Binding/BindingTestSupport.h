#pragma once

// What the binding tests share: a plain continuous control (no picture, the position and touched flag only) and
// a router fixture with the console's external controller present.

#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "kit/RouterFixture.h"

#include <cmath>

class cPlainUserControl : public cUserControl
{
public:
    explicit cPlainUserControl(QWidget* parent = nullptr) : cUserControl(parent) {}
    ~cPlainUserControl() override { EmitAboutToBeDeleted(); }

    void SetPosition(float position) override
    {
        const float previous = GetPosition();
        StorePosition(position);
        if (!(previous == position))
        {
            emit PositionChanged(position);
        }
    }
    void StorePosition(float position) override { StorePositionValue(position); }
    // A touch as the dragging controls make it.
    void Touch(bool touched) { SetTouched(touched); }
};

class cBindingRouterFixture : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        cComponentManagers::SetExternalControllerQuery([] { return true; });
    }
    void TearDown() override
    {
        cComponentManagers::SetExternalControllerQuery({});
        cRouterFixture::TearDown();
    }
};

// Whether two positions are the same to a part in a million.
inline bool SamePosition(float a, float b)
{
    return std::fabs(a - b) < 1e-6f;
}
