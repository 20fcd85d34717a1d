#pragma once

#include <juce_core/juce_core.h>

/** The names, element versions, keywords and value codes of project, namespace and state
    files, shared by the writer and the reader. */
namespace ProjectFormat
{
    /** An element tag and its element version ("V"); version 0 means the element carries none. */
    struct ElementKind
    {
        const char* tag;
        int version;
    };

    // Document frame
    inline constexpr const char* projectRoot   = "Xandrel-Model";
    inline constexpr const char* namespaceRoot = "OSC-Namespace";
    inline constexpr const char* stateRoot     = "OSC-State";
    inline constexpr const char* documentVersion = "1";
    inline constexpr const char* programVersion  = QEL_VERSION_STRING; // from CMake's project version
    inline constexpr const char* nullReference   = "nullptr";

    /** What a node-tree file holds. */
    enum NodeTreeMode { namespaceFile = 0, stateFile = 1 };

    /** The entry of a ZIP archive that holds a project document. */
    inline constexpr const char* archivedModelEntry = "Model.qel";

    /** What one file may cost the reader: larger documents (for an archive, the
        "Model.qel" entry once unpacked), deeper element nesting or more elements are
        refused before they are parsed. */
    inline constexpr juce::int64 maxDocumentBytes = 64 * 1024 * 1024;
    inline constexpr int maxElementDepth = 256;
    inline constexpr int maxElementCount = 2000000;
    /** Elements of a project carry a few dozen attributes at most. */
    inline constexpr int maxAttributesPerElement = 256;

    /** The console text of a read whose references do not all resolve. */
    inline constexpr const char* missingReferenceText
        = "Loading file failed, because an object referenced in the file did not exist!";

    // Common parts
    inline constexpr ElementKind composite      { "Composite", 1 };
    inline constexpr ElementKind collection     { "Collection", 2 };
    inline constexpr const char* collectionItem = "CollectionItem";
    inline constexpr const char* childIdAttribute = "childID";
    inline constexpr const char* namedValue     = "Var";
    inline constexpr const char* vcoContainer   = "VCOs";

    // Model core and namespaces
    inline constexpr ElementKind model            { "Model", 8 };
    inline constexpr ElementKind node             { "Node", 7 };
    inline constexpr ElementKind protocolNode     { "Node", 5 };   // MIDI and DMX nodes and roots
    inline constexpr ElementKind typeTagString    { "TTS", 6 };
    inline constexpr ElementKind typeTag          { "TT", 4 };
    inline constexpr ElementKind addressInstance  { "AddressInstance", 3 };
    inline constexpr ElementKind typeTagInstance  { "TypeTagInstance", 2 };

    // Locations and addresses
    inline constexpr ElementKind location          { "Location", 1 };
    inline constexpr ElementKind oscLocation       { "OSC_Location", 2 };
    inline constexpr ElementKind oscQueryLocation  { "OSC_Query_Location", 2 };
    inline constexpr ElementKind dmxLocation       { "DmxLocation", 2 };
    inline constexpr ElementKind midiLocation      { "MidiLocation", 3 };
    inline constexpr ElementKind internalLocation  { "InternalLocation", 1 };
    inline constexpr ElementKind oscAddress        { "OSC_Address", 8 };
    inline constexpr ElementKind oscAddressRoot    { "OSC_Address_Root", 3 };
    inline constexpr ElementKind oscQueryAddress   { "OSCQuery_Address", 1 };
    inline constexpr ElementKind dmxAddress        { "DmxAddress", 2 };
    inline constexpr ElementKind dmxAddressRoot    { "DmxAddressRoot", 1 };
    inline constexpr ElementKind internalAddress   { "Internal_Address", 8 };
    inline constexpr ElementKind midiAddress       { "MIDI_Address", 8 };

    // Mapping entities
    inline constexpr ElementKind matrix            { "MatrixME", 1 };
    inline constexpr ElementKind indexPoint        { "IndexPoint", 2 };
    inline constexpr ElementKind controller        { "ControllerME", 1 };
    inline constexpr ElementKind expander          { "ExpanderME", 1 };
    inline constexpr ElementKind expanderTuple     { "Expander_TT_Tuple", 2 };
    inline constexpr ElementKind expanderBucket    { "Expander_Bucket", 1 };
    inline constexpr ElementKind router            { "RouterME", 1 };
    inline constexpr ElementKind groupController   { "GroupController", 1 };
    inline constexpr ElementKind recorder          { "Recorder", 3 };
    inline constexpr ElementKind recorderTake      { "RecorderTake", 2 };
    inline constexpr ElementKind recorderMessage   { "RecorderMessage", 1 };

    // Presets
    inline constexpr ElementKind nodePreset             { "Node_State", 3 };
    inline constexpr ElementKind aiPresetTuple          { "Tuple", 6 };
    inline constexpr ElementKind controllerPreset       { "ControllerME_Preset", 1 };
    inline constexpr ElementKind controllerPresetTuple  { "ControllerME_PresetTuple", 2 };
    inline constexpr ElementKind matrixPreset           { "MatrixME_Preset", 2 };
    inline constexpr ElementKind indexPointPresetTuple  { "IndexPoint_PresetTuple", 2 };
    inline constexpr ElementKind globalPreset           { "Global_Preset", 1 };

    // Transport and timeline
    inline constexpr ElementKind globalTransport      { "GlobalTransport", 4 };
    inline constexpr ElementKind timelineInterpolator { "TimelineInterpolator", 1 };
    inline constexpr ElementKind timelineLane         { "TimelineLane", 2 };
    inline constexpr ElementKind stateTimelineLane    { "StateTimelineLane", 2 };
    inline constexpr ElementKind stateKeyframe        { "StateKeyframe", 3 };
    inline constexpr ElementKind messageClip          { "Recording", 1 };
    inline constexpr ElementKind clipLane             { "RecordingLane", 4 };
    inline constexpr ElementKind clipKeyframe         { "RecordingKeyframe", 2 };
    inline constexpr ElementKind editingLane          { "EditingLane", 1 };
    inline constexpr ElementKind ttsEditingLane       { "TTS_EditingLane", 1 };
    inline constexpr ElementKind typeTagEditingLane   { "TT_EditingLane", 1 };

    //==============================================================================
    /** One keyword of an enumerated attribute. */
    struct Word
    {
        int value;
        const char* text;
    };

    /** The keywords of an attribute, compared in this order (the first equal value wins). */
    using Words = std::initializer_list<Word>;

    inline constexpr Words continuityWords { { 1, "Continuous" }, { 2, "Discreet" } };
    inline constexpr Words directionWords  { { 3, "Bi" }, { 1, "Out" }, { 2, "In" } };
    inline constexpr Words controlSizeWords { { 1, "XS" }, { 2, "S" }, { 3, "M" }, { 4, "L" }, { 5, "XL" } };
    inline constexpr Words controlTypeWords { { 1, "HorisontalSlider" }, { 2, "VerticalSlider" }, { 3, "Knob" },
                                              { 4, "Colour_RGB_A" }, { 5, "Colour_HSV_A" }, { 6, "Envelope" } };
    inline constexpr Words timeFormatWords { { 1, "HoursMinutesSeconds" }, { 2, "BarsBeatsSixteenths" } };
    inline constexpr Words laneChoiceWords { { 1, "Key" }, { 2, "Interpolated" } };
    inline constexpr Words stateScopeWords { { 1, "Selected" }, { 2, "ME" }, { 3, "Global" } };
    inline constexpr Words actionOnEndWords { { 1, "noAction" }, { 2, "stopPlayback" } };

    /** The keyword of a value; empty when the value has none (the attribute is then left out). */
    juce::String wordFor (Words words, int value);

    /** The value of a keyword (exact comparison), or fallback when no keyword matches. */
    int valueFor (Words words, const juce::String& text, int fallback);

    //==============================================================================
    /** The "type" codes of named values. */
    enum VarType
    {
        voidVar   = 0,
        boolVar   = 2,
        doubleVar = 3,
        intVar    = 4,
        int64Var  = 5,
        stringVar = 8,
        binaryVar = 9,   // a blob; "value" is its standard base64 text
        otherVar  = -1   // arrays, objects, methods, undefined: not read back
    };

    VarType varTypeOf (const juce::var& value);

    /** The "value" text of a named value. */
    juce::String varText (const juce::var& value);

    /** The value a "type" code and a "value" text stand for; void for codes not read back. */
    juce::var varFromText (int typeCode, const juce::String& text);

    //==============================================================================
    // Attribute text forms

    /** The value converted to a boolean, as "1" or "0". */
    juce::String flagText (const juce::var& value);

    /** A double as the framework's String constructor writes it (6 significant digits). */
    juce::String realText (double value);

    /** "true" or "false". */
    juce::String trueFalseText (bool value);

    //==============================================================================
    // Reading attribute texts. Numbers take the leading sign and digits (anything else
    // reads 0) and saturate instead of overflowing, so no text can make them undefined.

    /** True when the text starts with "1", "t" or "y" in either case. */
    bool parseFlag (const juce::String& text);
    juce::int64 parseInt64 (const juce::String& text);
    /** parseInt64 clamped to the int range. */
    int parseInt (const juce::String& text);
    /** The framework's reading of a double; a value that is not finite reads 0. */
    double parseDouble (const juce::String& text);
}
