#pragma once

#include "Serializable.h"

class Controller;

/** Per-view state parked on a model component (tree openness, scroll position...).
    Stored in the component's VCOHost under its ID and written with the project. */
class ViewContextObject : public Serializable
{
public:
    ViewContextObject (const juce::String& id, Controller* controller);

    juce::XmlElement* writeToXml (juce::XmlElement* element) override;
    void readFromXml (const juce::XmlElement* element) override;
    juce::String getTypeName() const override { return "ViewContextObject"; }

    const juce::String& getID() const noexcept { return id; }
    /** A view that files the object under a new key gives it that key as its ID. */
    void setID (const juce::String& newId) { id = newId; }
    Controller* getController() const noexcept { return controller; }

private:
    Controller* controller;
    juce::String id;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewContextObject)
};
