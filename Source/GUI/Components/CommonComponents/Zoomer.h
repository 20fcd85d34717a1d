#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** A horizontal zoom control: a click on the zoom-in half doubles the zoom, one on the
    zoom-out half halves it (each tells the listeners), a drag moves it without telling
    them; the zoom stays within 1 to 5120. The zoomer handles every click itself, its
    buttons only show. Its owner is its Listener. Message thread. */
class Zoomer : public juce::Component
{
public:
    static constexpr double minimumZoom = 1.0, maximumZoom = 5120.0;

    /** Owns a zoomer and follows it; destroying it detaches and deletes the zoomer. */
    class Listener
    {
    public:
        explicit Listener (Zoomer* zoomerToOwn);
        virtual ~Listener();

        /** 0 zoom in, 1 zoom out. */
        virtual void zoomStepped (int) {}
        virtual void attachToZoomer();
        virtual void detachFromZoomer();

        Zoomer* getZoomer() const noexcept { return zoomer.get(); }

    private:
        std::unique_ptr<Zoomer> zoomer;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Listener)
    };

    Zoomer (Controller* controller, GuiFactory* guiFactory);
    ~Zoomer() override;

    /** The zoom; views listen to it. */
    juce::Value& getZoomValue() noexcept { return zoom; }

    void addListener (Listener* listener)    { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    juce::DrawableButton& getZoomInButton() noexcept  { return *zoomInButton; }
    juce::DrawableButton& getZoomOutButton() noexcept { return *zoomOutButton; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void step (int direction);

    GuiFactory* guiFactory;
    Controller* controller;
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners; // called under its lock
    juce::Value zoom { 8.0 }, zoomAtDragStart { 8.0 };
    bool dragging = false;
    juce::Label label { {}, "..." };
    std::unique_ptr<juce::DrawableButton> zoomInButton, zoomOutButton;
    int cellSize = 50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zoomer)
};
