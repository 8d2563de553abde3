#pragma once

struct sFXPanelContext;
class cFXControlUnitBase;
class cFXUnit;
class QWidget;

// Builds the front panel of the effect family loaded in the unit: the empty slot's panel, the memory test panels,
// and for every other family the generic panel of parameter pages until its own panel exists; every panel but
// the empty slot's is covered for users without the "Parameters" permission. The panel is handed the context.
// GUI thread.
cFXControlUnitBase* CreateFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                        cFXUnit* unit);
