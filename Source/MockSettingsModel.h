#pragma once

#include "SettingsModel.h"

/** The self-checks' settings: the defaults, and always the first palette colour. */
class MockSettingsModel final : public SettingsModel
{
public:
    int getRandomPaletteIndex() override { return 0; }
};
