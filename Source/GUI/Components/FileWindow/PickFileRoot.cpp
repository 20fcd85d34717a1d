/*
 * Fills and empties the recent-files list as its root opens and closes, with one PickFile for each
 * path.
 */
#include "PickFileRoot.h"

#include "PickFile.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

#include <juce_gui_extra/juce_gui_extra.h>

PickFileRoot::PickFileRoot (Controller* c, MainComponent* main) : PickBase (c), mainComponent (main) {}

void PickFileRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    // Opening again with items present keeps them, so no file is listed twice.
    if (getNumSubItems() > 0)
        return;

    auto& recent = controller->getSettingsModel()->getRecentFiles();   // drops files that are gone

    for (int i = 0; i < recent.getNumFiles(); ++i)
        addSubItem (new PickFile (controller, recent.getFile (i).getFullPathName(), mainComponent));
}
