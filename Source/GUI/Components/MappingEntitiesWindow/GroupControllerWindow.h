#pragma once

#include "MappingEntityWindowBase.h"

#include "Model/MappingEntities/GroupController.h"

/** The editor window of a group controller. It shows nothing: the group's members are
    edited in their own windows. Its weak reference answers null once the group is
    deleted. */
class GroupControllerWindow : public MappingEntityWindowBase,
                              private Controller::Listener,
                              private GroupController::Listener
{
public:
    GroupControllerWindow (Controller* controller, GroupController* group);
    ~GroupControllerWindow() override;

    MappingEntity* getMappingEntity() const override;

private:
    juce::WeakReference<GroupController> group;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupControllerWindow)
};
