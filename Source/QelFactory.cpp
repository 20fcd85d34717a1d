/*
 * Builds type-tag strings, presets, locations and copies of addresses and locations. The public
 * type-tag makers end in buildTypeTagString and differ in the range end and in where the names
 * come from. The preset makers construct and capture in one call, while the recapture methods
 * refill an existing preset in place. Locations leave wrapped in a MadeLocation, which records
 * whether the caller may take ownership. New objects receive the controller that is set at the
 * time of the call, so setController has to come before the first one.
 */
#include "QelFactory.h"
#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/MidiAddress.h"
#include "Model/Addresses/OSCQueryAddress.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Locations/OscQueryLocation.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/MatrixPreset.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TypeTagString.h"
#include "Model/ZombieContainerInterface.h"

#include <optional>

namespace
{
    constexpr double dmxRangeEnd = 255.0;
    constexpr double midiRangeEnd = 127.0;

    // The arguments buildTypeTagString needs for one message kind. Each character of typeTags
    // makes one tag; tagNames may be shorter or empty, and the missing names are then generated.
    struct MidiSignature
    {
        const char* baseName;
        const char* typeTags;
        juce::StringArray tagNames;
    };

    std::optional<MidiSignature> midiSignatureOf (int kind)
    {
        // A range cannot be one case label, so it is tested before the switch. All control changes
        // share this signature: whatever the controller number, the result is "CC_TTS" with the
        // tag "CC_TT_0".
        if (kind >= MidiNode::firstControlChange && kind <= MidiNode::lastControlChange)
            return MidiSignature { "CC", "i", {} };

        switch (kind)
        {
            case MidiNode::note:            return MidiSignature { "Note", "iii", { "Note", "OnOff", "Velocity" } };
            case MidiNode::sustainPedal:    return MidiSignature { "SustainPedal", "i", {} };
            case MidiNode::sostenutoPedal:  return MidiSignature { "SostenutoPedal", "i", {} };
            case MidiNode::softPedal:       return MidiSignature { "SoftPedal", "i", {} };
            case MidiNode::programChange:   return MidiSignature { "Program Change", "i", {} };
            case MidiNode::pitchBend:       return MidiSignature { "Pitch Bend", "i", {} };
            case MidiNode::aftertouch:      return MidiSignature { "Aftertouch", "ii", { "NoteNumber", "AfterTouchValue" } };
            case MidiNode::channelPressure: return MidiSignature { "Channel Pressure", "i", {} };
            case MidiNode::allNotesOff:     return MidiSignature { "AllNotesOff", "i", {} };
            case MidiNode::allSoundOff:     return MidiSignature { "AllSoundOff", "i", {} };
            default:                        return std::nullopt;
        }
    }
}

QelFactory::QelFactory() = default;
QelFactory::~QelFactory() = default;

// Common builder behind the public makers. The tags are added in the order of the characters, so a
// tag's position matches its place in typeTagText; an empty text gives a string without tags.
std::unique_ptr<TypeTagString> QelFactory::buildTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                               const juce::StringArray& tagNames, double rangeEnd) const
{
    auto tts = std::make_unique<TypeTagString> (baseName + "_TTS", controller, true);

    for (int i = 0; i < typeTagText.length(); ++i)
    {
        // For the base name "X", the text "if" and the single name "A", the tags are called "A"
        // and "X_TT_1": the generated number is the tag's index, not a count of unnamed tags.
        const auto id = i < tagNames.size() ? tagNames[i] : baseName + "_TT_" + juce::String (i);
        auto tag = std::make_unique<TypeTag> (juce::var (0), id, controller);
        tag->setType (juce::String::charToString (typeTagText[i]));
        tag->setRangeFrom (0.0);
        tag->setRangeTo (rangeEnd);
        tag->setUseRanges (true);
        tag->setClip (true);
        // release() ends this function's ownership; from here on the tag is in the hands of the
        // type-tag string.
        tts->addTypeTag (tag.release());
    }

    return tts;
}

std::unique_ptr<TypeTagString> QelFactory::createTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                                const juce::StringArray& tagNames) const
{
    return buildTypeTagString (baseName, typeTagText, tagNames, dmxRangeEnd);
}

std::unique_ptr<TypeTagString> QelFactory::makeTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                              const juce::StringArray& tagNames) const
{
    return buildTypeTagString (baseName, typeTagText, tagNames, midiRangeEnd);
}

std::unique_ptr<TypeTagString> QelFactory::createMidiTypeTagString (int midiMessageKind) const
{
    const auto signature = midiSignatureOf (midiMessageKind);

    // An unknown kind ends here, before anything is allocated, so callers have to check for null.
    if (! signature.has_value())
        return nullptr;

    // Pitch bend carries all 14 bits of its amount.
    const auto rangeEnd = midiMessageKind == MidiNode::pitchBend ? static_cast<double> (pitchBendRangeEnd) : midiRangeEnd;
    // Pitch bend gives "Pitch Bend_TTS" with the tag "Pitch Bend_TT_0" ending at 16383; a note
    // gives "Note_TTS" with the tags Note, OnOff and Velocity, each ending at 127.
    return buildTypeTagString (signature->baseName, signature->typeTags, signature->tagNames, rangeEnd);
}

// The entity's dynamic type chooses the preset class. A null entity fails both casts and so yields
// null as well. Only the controller branch uses selectedValue; the matrix capture takes no such
// argument.
std::unique_ptr<PresetBase> QelFactory::createEntityPreset (MappingEntity* entity, const juce::String& name,
                                                            int selectedValue) const
{
    if (auto* editor = dynamic_cast<ControllerME*> (entity))
    {
        auto preset = std::make_unique<ControllerPreset> (name.isEmpty() ? juce::String ("Global_Editor_State") : name,
                                                          controller, true);
        preset->captureState (editor, selectedValue);
        return preset;
    }

    if (auto* matrix = dynamic_cast<MatrixME*> (entity))
    {
        auto preset = std::make_unique<MatrixPreset> (name.isEmpty() ? juce::String ("Matrix_State") : name, controller, true);
        // The matrix has to be set first, because captureState gets no argument that says what to
        // capture.
        preset->setMatrix (matrix);
        preset->captureState();
        return preset;
    }

    return nullptr;
}

std::unique_ptr<PresetBase> QelFactory::createGlobalPreset (const juce::String& name, int selectedValue) const
{
    auto preset = std::make_unique<GlobalPreset> (name.isEmpty() ? juce::String ("Global State") : name, controller, true);
    preset->captureState (selectedValue);
    return preset;
}

// Direction and selectedValue are passed on unchanged and independently here, unlike in
// recaptureAddressPreset, which derives the direction from selectedValue.
std::unique_ptr<PresetBase> QelFactory::createAddressPreset (Address* address, int direction, const juce::String& name,
                                                             int selectedValue) const
{
    if (address == nullptr)
        return nullptr;

    auto preset = std::make_unique<NodePreset> (name.isEmpty() ? juce::String ("AddressState") : name, controller, true);
    preset->populateTuples (address, 0, direction, selectedValue);
    return preset;
}

// Entity and preset must match in kind. A null on either side fails its cast, which leaves the
// preset untouched. The controller branch captures with the fixed selected value 1, while
// createEntityPreset takes that value from its caller.
void QelFactory::recaptureEntityPreset (MappingEntity* entity, PresetBase* preset) const
{
    if (auto* editor = dynamic_cast<ControllerME*> (entity))
    {
        if (auto* controllerPreset = dynamic_cast<ControllerPreset*> (preset))
            controllerPreset->captureState (editor, 1);
    }
    else if (auto* matrix = dynamic_cast<MatrixME*> (entity))
    {
        if (auto* matrixPreset = dynamic_cast<MatrixPreset*> (preset))
        {
            matrixPreset->setMatrix (matrix);
            matrixPreset->captureState();
        }
    }
}

void QelFactory::recaptureAddressPreset (ControllerME* entity, PresetBase* preset, int selectedValue) const
{
    auto* address = entity != nullptr ? entity->getSelectedAddress() : nullptr;

    // The cast result is declared first and then tested together with the address, so a null in
    // either skips the capture. selectedValue 1 captures direction 1; 0, 2 or any other number
    // captures direction 2.
    if (auto* nodePreset = dynamic_cast<NodePreset*> (preset); address != nullptr && nodePreset != nullptr)
        nodePreset->populateTuples (address, 0, selectedValue == 1 ? 1 : 2, selectedValue);
}

//==============================================================================
QelFactory::MadeLocation::MadeLocation() noexcept = default;
QelFactory::MadeLocation::MadeLocation (std::nullptr_t) noexcept {}
QelFactory::MadeLocation::MadeLocation (MadeLocation&&) noexcept = default;
QelFactory::MadeLocation& QelFactory::MadeLocation::operator= (MadeLocation&&) noexcept = default;
// Defined here because destroying the owned Location needs its complete type, and the header only
// forward-declares it.
QelFactory::MadeLocation::~MadeLocation() = default;

// Sets only the plain pointer and leaves owned empty. get() therefore reaches the location, while
// isNew() answers false and release() hands out null.
QelFactory::MadeLocation QelFactory::MadeLocation::builtIn (Location* l) noexcept
{
    MadeLocation made;
    made.location = l;
    return made;
}

// The cases return a unique_ptr to the concrete class, which MadeLocation's converting constructor
// takes over, so these results count as new. Only the built-in kind goes through builtIn.
QelFactory::MadeLocation QelFactory::createLocation (int kind) const
{
    switch (kind)
    {
        case Location::osc:
            return std::make_unique<OscLocation> (juce::String(), "127.0.0.1", "7001", 0, true, "Location", controller);
        case Location::internal:
            return std::make_unique<InternalLocation> (juce::String(), "InternalLocation", controller);
        case Location::midi:
        {
            auto midi = std::make_unique<MidiLocation> ("MIDI", "Location", controller);
            midi->setInputChannel (1);
            midi->setOutputChannel (1);
            return midi;
        }
        case Location::oscQuery:
            // Named by the address that asks for it.
            return std::make_unique<OscQueryLocation> (juce::String(), "127.0.0.1", "7001", "Location", controller);
        case Location::dmx:
        {
            // Named by the root that asks for it.
            auto dmx = std::make_unique<DmxLocation> (juce::String(), juce::Value (juce::String()),
                                                      juce::Value (DmxLocation::defaultPriority), "Location", controller);
            dmx->setRootOscAddress ("DMX");
            return dmx;
        }
        case builtInModelLocationKind:
            // Without a container this wraps a null pointer, and the result then compares equal to
            // nullptr just as for an unknown kind.
            return MadeLocation::builtIn (getBuiltInModelLocation());
        default:
            return nullptr;
    }
}

// Asks the container on each call instead of keeping the pointer, so after setZombieContainer
// (nullptr) the answer is null.
Location* QelFactory::getBuiltInModelLocation() const
{
    return zombieContainer != nullptr ? zombieContainer->getModelLocation() : nullptr;
}

std::unique_ptr<Address> QelFactory::duplicateAddress (const Address& address) const
{
    // A dynamic_cast also matches derived classes. Any class therefore has to be tested before its
    // own base, or the copy would be sliced to the base type; keep this in mind when adding a
    // kind.
    if (auto* root = dynamic_cast<const OscAddressRoot*> (&address))
        return std::make_unique<OscAddressRoot> (*root);

    if (auto* query = dynamic_cast<const OSCQueryAddress*> (&address))
        return std::make_unique<OSCQueryAddress> (*query);

    if (auto* osc = dynamic_cast<const OscAddress*> (&address))
        return std::make_unique<OscAddress> (*osc);

    if (auto* internal = dynamic_cast<const InternalAddress*> (&address))
        return std::make_unique<InternalAddress> (*internal);

    if (auto* midi = dynamic_cast<const MidiAddress*> (&address))
        return std::make_unique<MidiAddress> (*midi);

    // A DMX root is a universe with its own location: it is not duplicated.
    if (auto* dmx = dynamic_cast<const DmxAddress*> (&address); dmx != nullptr && dmx->getAddressType() == Address::dmxAddress)
        return std::make_unique<DmxAddress> (*dmx);

    // Reached by a DMX address whose type is not dmxAddress and by classes that none of the casts
    // match.
    return nullptr;
}

// Works like duplicateAddress: the first matching cast decides the class of the copy, and the
// order rule for derived classes applies here too. Callers have to expect null.
std::unique_ptr<Location> QelFactory::duplicateLocation (const Location& location) const
{
    if (auto* osc = dynamic_cast<const OscLocation*> (&location))
        return std::make_unique<OscLocation> (*osc);

    if (auto* internal = dynamic_cast<const InternalLocation*> (&location))
        return std::make_unique<InternalLocation> (*internal);

    if (auto* midi = dynamic_cast<const MidiLocation*> (&location))
        return std::make_unique<MidiLocation> (*midi);

    return nullptr;
}
