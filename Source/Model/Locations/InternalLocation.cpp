/*
 * Turns a send into a receive: sendMessage lists the message as outgoing when the monitor wants
 * it, then hands it to the controller's router as received, all on the caller's thread and with no
 * state kept between calls.
 */
#include "InternalLocation.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../OSC/OscTypes.h"
#include "../../SettingsModel.h"

InternalLocation::InternalLocation (const juce::String& root, const juce::String& name, Controller* c)
    : Location (root, name, c)
{
    // Creates the shared anchor of the weak references during construction, so later references
    // from several threads find it made and do not race to create it.
    masterReference.getSharedPointer (this);
}

InternalLocation::InternalLocation (const InternalLocation& other)
    : juce::Value::Listener(),
      Location (other)
{
    masterReference.getSharedPointer (this);
}

InternalLocation::~InternalLocation()
{
    // Comes before clear(), after which weak references to this object read null.
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* InternalLocation::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* InternalLocation::clone() const              { return new InternalLocation (*this); }

void InternalLocation::sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                    const juce::Array<juce::var>& arguments, Location* source,
                                    juce::uint64 timeTag, AddressInstance*)
{
    auto* c = getController();

    // Without a controller there is neither monitor nor router, and the message is dropped.
    if (c == nullptr)
        return;

    // The monitor's texts are made only while it lists outgoing messages.
    if (auto* settings = c->getSettingsModel();
        settings != nullptr && settings->isOutgoingLogOn())
    {
        c->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                   addressPattern, typeTags, OscTypes::toText (arguments), getName() }),
                               outgoingMessage);
    }

    // The router lists nothing for an internal source, so the message shows once.
    c->getForwarderHandle().forwardMessage (addressPattern, typeTags, arguments, source, timeTag,
                                            OscMessageForwarder::received, OscMessageForwarder::passOn,
                                            OscMessageForwarder::sendOut);
}
