#pragma once

#include <memory>
#include <vector>

#include "GuiTestSupport.h"
#include "support/ModelFixture.h"

#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/AddressInstance.h"
#include "Model/TypeTagInstance.h"
#include "Operations/Commands/CommandManager.h"

/** The small document of ModelFixture with the GUI's look, for the value controllers:
    a signature on y, an instance of it and the undo history. */
class ValueControllersFixture : public ModelFixture
{
protected:
    ValueControllersFixture() { gui.setController (&controller); }

    static void ranged (TypeTag* tag, double from, double to)
    {
        tag->setRangeFrom (from);
        tag->setRangeTo (to);
        tag->setUseRanges (true);
    }

    /** Takes a signature off y; it is freed with the fixture, after every view of it. */
    void takeOff (TypeTagString* tts)
    {
        y->removeTypeTagString (tts);
        const juce::ScopedLock sl (takenOffLock);
        takenOff.emplace_back (tts);
    }

    int undoSteps() { return commands().getUndoManager().getUndoDescriptions().size(); }
    void undo()     { commands().undo(); drain(); }

    /** The component at its size, painted in the program's look. */
    juce::Image paint (juce::Component& component)
    {
        component.setLookAndFeel (&lookAndFeel);
        auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        component.setLookAndFeel (nullptr);
        return image;
    }

    /** The component on the rows' grey, as a window shows it, for a screenshot. */
    juce::Image onGround (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (XandrelColours::grey));
        g.drawImageAt (paint (component), 0, 0);
        return image;
    }

    std::vector<std::unique_ptr<TypeTagString>> takenOff;
    juce::CriticalSection takenOffLock;
    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
};
