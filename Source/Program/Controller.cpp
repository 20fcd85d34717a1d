#include "Controller.h"
#include "Clock.h"
#include "ModelChecker.h"
#include "ModelStateBroadcasterInterface.h"
#include "../Model/Location.h"
#include "../Model/Model.h"
#include "../Model/Presets/PresetRunner.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Patterns/ValueListeners.h"
#include "../QelOwner.h"
#include "../SettingsModel.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
    constexpr int guiTimerId = 1;
    constexpr int guiTimerPeriodMs = 16;
    constexpr int threadStopTimeoutMs = 2000;
}

struct Controller::ListenerHub
{
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> list;
};

Controller::Controller (QelFactory* f, ModelChecker* checker, ModelStateBroadcasterInterface* b, Threading threading)
    : juce::Thread ("Xandrel Thread"),
      factory (f),
      modelChecker (checker),
      broadcaster (b),
      clock (&Clock::getSystemClock()),
      listeners (std::make_unique<ListenerHub>())
{
    if (modelChecker != nullptr)
    {
        modelChecker->setController (this);
        modelChecker->setFactory (factory);
    }

    presetRunner = std::make_unique<PresetRunner> ("PresetRunner", this);
    commandManager = std::make_unique<CommandManager> (this);

    if (threading == Threading::automatic)
    {
        startTimer (guiTimerId, guiTimerPeriodMs);
        startThread (juce::Thread::Priority::highest);
    }
}

Controller::~Controller()
{
    stopThread (threadStopTimeoutMs);
    stopTimer (guiTimerId);

    ValueListeners::detach (mouseTouchValue, this);

    commandManager.reset();
    presetRunner.reset();

    notifiedQueue.clear();
    guiQueue.clear();
    controllerQueue.clear();
}

//==============================================================================
void Controller::postMessage (QelMessage* message)
{
    controllerQueue.push (message);
}

void Controller::postMessageAndNotify (QelMessage* message)
{
    notifiedQueue.push (message);
    notify();
}

void Controller::postToMessageThread (QelMessage* message)
{
    guiQueue.push (message);
}

void Controller::postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType kind)
{
    if (record == nullptr)
        return;

    if (pendingMonitorRecords.load() >= maxPendingMonitorRecords)
    {
        ++droppedMonitorRecords;
        return;
    }

    guiQueue.push (new ConsoleMessage (std::move (record), this, kind));
}

void Controller::postConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    if (entry != nullptr)
        guiQueue.push (new ConsoleMessage (std::move (entry), this));
}

void Controller::postConsoleEntry (int kind, const juce::String& text)
{
    postConsoleEntry (std::make_unique<ConsoleEntry> (ConsoleEntry::now (kind, text)));
}

//==============================================================================
void Controller::clearQueues()
{
    notifiedQueue.clear();
    guiQueue.clear();
    controllerQueue.clear();
}

QelMessage::Ptr Controller::popGuiMessage()     { return guiQueue.pop(); }
int Controller::getGuiQueueSize() const          { return guiQueue.size(); }
int Controller::getControllerQueueSize() const   { return controllerQueue.size(); }
int Controller::getNotifiedQueueSize() const     { return notifiedQueue.size(); }

int Controller::processGuiQueue (double budgetMs)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const int waiting = guiQueue.size();
    int executed = 0;

    while (executed < waiting)
    {
        auto message = guiQueue.pop();

        if (message == nullptr)
            break;

        message->execute();
        ++executed;

        if (juce::Time::getMillisecondCounterHiRes() - start >= budgetMs)
            break;
    }

    return executed;
}

void Controller::executeNext (MessageQueue& queue)
{
    if (auto message = queue.pop())
    {
        const juce::ScopedLock sl (modelLock);
        message->execute();
    }
}

void Controller::drainControllerQueues()
{
    int a = controllerQueue.size();
    int b = notifiedQueue.size();

    while (a > 0 || b > 0)
    {
        if (owner != nullptr && owner->isShuttingDown())
            shutdownLocations();

        if (a > 0)
            executeNext (controllerQueue);

        a = controllerQueue.size();

        if (b > 0)
            executeNext (notifiedQueue);

        b = notifiedQueue.size();
    }

    if (getModel() != nullptr && addressesChanged.exchange (false))
    {
        const juce::ScopedLock sl (modelLock);

        if (modelChecker != nullptr)
            modelChecker->recheckAllAddresses();
    }
}

void Controller::shutdownLocations()
{
    const juce::ScopedLock sl (modelLock);
    auto* current = getModel();

    if (current == nullptr || current->isBeingDestroyed())
        return;

    for (int i = 0; i < current->getNumLocations(); ++i)
        if (auto* location = current->getLocation (i))
            location->shutdown();
}

void Controller::run()
{
    for (;;)
    {
        if (threadShouldExit())
            return;

        wait (-1);

        if (threadShouldExit())
            return;

        drainControllerQueues();

        if (owner != nullptr && owner->isShuttingDown())
        {
            if (quitHandler != nullptr)
                quitHandler();
            else if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
                mm->stopDispatchLoop();

            return;
        }
    }
}

void Controller::timerCallback (int timerId)
{
    if (timerId == guiTimerId && owner != nullptr)
        owner->processMessageThreadQueue();
}

//==============================================================================
void Controller::requestShutdown()
{
    shuttingDown = true;
    callListeners ([] (Listener& l) { l.shutdownRequested(); });
}

void Controller::setLoading (bool isNowLoading)
{
    loading = isNowLoading;

    if (broadcaster != nullptr)
        broadcaster->setMuted (isNowLoading);

    if (isNowLoading && audioDeviceManager != nullptr)
        audioDeviceManager->removeAllChangeListeners();
}

//==============================================================================
void Controller::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners->list.add (listener);
}

void Controller::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners->list.remove (listener);
}

void Controller::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners->list.call (callback);
}

const juce::CriticalSection& Controller::getListenerLock() const noexcept
{
    return listeners->list.getListeners().getLock();
}

void Controller::notifyNodeChanged (Comp::Component* component, int oldDirection, int newDirection)
{
    callListeners ([&] (Listener& l) { l.nodeChanged (component, oldDirection, newDirection); });
}

void Controller::markDocumentChanged()
{
    if (owner != nullptr)
        owner->changed();
}

juce::String Controller::joinAddressPattern (const juce::StringArray& parts, int count)
{
    juce::StringArray kept;

    for (auto& part : parts)
        if (part.trim().isNotEmpty())
            kept.add (part);

    const int n = (count < 0 || count > kept.size()) ? kept.size() : count;
    return "/" + kept.joinIntoString ("/", 0, n);
}

//==============================================================================
void Controller::setModel (Model* newModel)
{
    model = newModel;

    if (modelChecker != nullptr)
        modelChecker->setModel (newModel);
}

Model* Controller::getModel() const
{
    return dynamic_cast<Model*> (model.get());
}

void Controller::setSettingsModel (SettingsModel* newSettings)
{
    settings = newSettings;

    if (settings == nullptr)
        return;

    ValueListeners::referTo (mouseTouchValue, settings->getMouseTouchSwitchValue());
    ValueListeners::attach (mouseTouchValue, this);

    mouseTouch = static_cast<bool> (mouseTouchValue.getValue());
}

void Controller::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (mouseTouchValue))
        mouseTouch = static_cast<bool> (value.getValue());
}

void Controller::setClock (Clock* newClock) noexcept
{
    clock = newClock != nullptr ? newClock : &Clock::getSystemClock();
}
