#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <type_traits>

class Address;
class Controller;
class ControllerME;
class Location;
class MappingEntity;
class PresetBase;
class TypeTagString;
class ZombieContainerInterface;

/** Makes new model objects together with their defaults. It keeps no model data: every
    object it returns is new, belongs to the caller and is not inserted anywhere (the
    built-in model location excepted). Objects are given the factory's controller.

    Its members are set once at start-up, so any thread may call it. */
class QelFactory
{
public:
    QelFactory();
    virtual ~QelFactory();

    void setController (Controller* c) noexcept { controller = c; }
    Controller* getController() const noexcept  { return controller; }

    /** The container of built-in objects; set by the document owner once it made it. */
    void setZombieContainer (ZombieContainerInterface* container) noexcept { zombieContainer = container; }
    ZombieContainerInterface* getZombieContainer() const noexcept          { return zombieContainer; }

    /** What createLocation answers: a new location, which the caller takes (release(),
        or moved into a std::unique_ptr), or the built-in one, which stays the
        container's: taking it gives null, so it can never be deleted by its taker. */
    class MadeLocation
    {
    public:
        MadeLocation() noexcept;
        MadeLocation (std::nullptr_t) noexcept;
        template <typename Made, typename = std::enable_if_t<std::is_convertible_v<Made*, Location*>>>
        MadeLocation (std::unique_ptr<Made> made) : owned (std::move (made)), location (owned.get()) {}
        MadeLocation (MadeLocation&&) noexcept;
        MadeLocation& operator= (MadeLocation&&) noexcept;
        ~MadeLocation();
        /** One that someone else owns. */
        static MadeLocation builtIn (Location* l) noexcept;

        Location* get() const noexcept        { return location; }
        Location* operator->() const noexcept { return location; }
        Location& operator*() const noexcept  { return *location; }
        bool operator== (std::nullptr_t) const noexcept { return location == nullptr; }
        explicit operator bool() const noexcept { return location != nullptr; }
        /** Whether taking it hands it over (a new location). */
        bool isNew() const noexcept           { return owned != nullptr; }

        /** The new location for the caller to own; null for the built-in one. */
        Location* release() noexcept          { location = nullptr; return owned.release(); }

        template <typename Base, typename = std::enable_if_t<std::is_convertible_v<Location*, Base*>>>
        operator std::unique_ptr<Base>() &&   { return std::unique_ptr<Base> (release()); }

    private:
        std::unique_ptr<Location> owned;
        Location* location = nullptr;
    };

    /** A location of a kind (Location::LocationType), not inserted anywhere: 2 a new
        OSC location "Location" sending to 127.0.0.1:7001, listening on a port the system
        chooses, bundling on; 3 a DmxLocation under "DMX", no unicast address, priority
        100; 4 an OscQueryLocation sending to 127.0.0.1:7001; 5 a MidiLocation "Location"
        with root "MIDI" and both channels 1; 6 an InternalLocation "InternalLocation";
        7 no new one but the built-in "ModelLocation_1" (getBuiltInModelLocation). Other
        kinds: null. */
    MadeLocation createLocation (int kind) const;
    /** The kind createLocation answers with the built-in model location; no location
        reports it as its own type (the built-in one is internal). */
    static constexpr int builtInModelLocationKind = 7;
    /** Location kind 7: the built-in "ModelLocation_1", owned by the container; null
        without the container. */
    Location* getBuiltInModelLocation() const;

    /** A copy made by the copy constructor of its kind (internal, MIDI, OSC, OSC root,
        OSCQuery and DMX addresses; no DMX root), or null. */
    std::unique_ptr<Address> duplicateAddress (const Address& address) const;
    /** A copy of an internal, MIDI or OSC location, or null. */
    std::unique_ptr<Location> duplicateLocation (const Location& location) const;

    /** The type-tag string baseName + "_TTS" with one tag per character of typeTagText:
        tag i is named tagNames[i], or baseName + "_TT_" + i when there is no such name;
        default the int 0, range 0 to 255 with ranges and clipping on. */
    std::unique_ptr<TypeTagString> createTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                        const juce::StringArray& tagNames) const;

    /** The same for MIDI values: every tag's range ends at 127. */
    std::unique_ptr<TypeTagString> makeTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                      const juce::StringArray& tagNames) const;

    /** The type-tag string that a MIDI node of this message kind carries (kinds 0 to 9
        and 1000 to 1127), or null for any other kind. Its values range 0 to 127, those
        of pitch bend 0 to pitchBendRangeEnd. */
    std::unique_ptr<TypeTagString> createMidiTypeTagString (int midiMessageKind) const;

    /** A preset of the entity, captured at once (the capture's commands join the current
        action): a ControllerPreset for a controller entity, named "Global_Editor_State"
        when the name is empty, a MatrixPreset for a matrix ("Matrix_State"); null for
        kinds without presets. Message thread. */
    std::unique_ptr<PresetBase> createEntityPreset (MappingEntity* entity, const juce::String& name, int selectedValue) const;

    /** A GlobalPreset of the whole model, captured at once; "Global State" when the name is
        empty. Message thread. */
    std::unique_ptr<PresetBase> createGlobalPreset (const juce::String& name, int selectedValue) const;

    /** A NodePreset of the address's instances on one side (1 destination, 2 source),
        captured at once, its tuples not bound to the instances; "AddressState" when the name
        is empty; null without an address. Message thread. */
    std::unique_ptr<PresetBase> createAddressPreset (Address* address, int direction, const juce::String& name,
                                                     int selectedValue) const;

    /** Captures the entity's current state again into the preset: a controller entity's
        into a ControllerPreset, a matrix's into a MatrixPreset; nothing for any other pair. */
    void recaptureEntityPreset (MappingEntity* entity, PresetBase* preset) const;

    /** Captures the controller entity's selected address again into a NodePreset: the
        destination side for selectedValue 1, the source side otherwise. Nothing without a
        selected address or for another kind of preset. */
    void recaptureAddressPreset (ControllerME* entity, PresetBase* preset, int selectedValue) const;

    static constexpr int pitchBendRangeEnd = 16383;

private:
    std::unique_ptr<TypeTagString> buildTypeTagString (const juce::String& baseName, const juce::String& typeTagText,
                                                       const juce::StringArray& tagNames, double rangeEnd) const;

    Controller* controller = nullptr;
    ZombieContainerInterface* zombieContainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE (QelFactory)
};
