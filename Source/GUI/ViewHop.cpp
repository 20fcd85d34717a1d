/*
 * Wraps a receiver's change in a message for the controller's message-thread queue.
 */
#include "ViewHop.h"

#include "Program/Controller.h"

void ViewHop::post (Controller& controller, ReceiverChangeMessage::Receiver* receiver, const juce::var& value, int code)
{
    controller.postToMessageThread (new ReceiverChangeMessage (receiver, value, code));
}
