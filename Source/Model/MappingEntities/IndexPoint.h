#pragma once

#include "../../Patterns/Composite/Leaf.h"
#include "../../Patterns/LockedListenerList.h"

#include <atomic>
#include <memory>

class AddressInstance;
class Evaluator;
class TypeTagInstance;
class TypeTagString;

/** One cell of a matrix: a weight (the cell value) on the crossing of one source
    type-tag instance and one destination type-tag instance, with an optional script of
    its own. Its references are weak: a cell outlives what it refers to until the matrix
    removes it, so every reader of the cell checks them. */
class IndexPoint final : public Comp::Leaf
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void indexPointSelected (IndexPoint*) {}
        /** One of the cell's values changed; sent on the writing thread, during the Value's notification. */
        virtual void indexPointChanged (IndexPoint*) {}
    };

    static const char* const defaultCellExpression;

    IndexPoint (AddressInstance* source, TypeTagInstance* sourceTag,
                AddressInstance* destination, TypeTagInstance* destinationTag,
                const juce::var& cellValue, const juce::String& name, Controller* controller);
    /** Without references and with the cell value int 0, for the project reader. */
    IndexPoint (const juce::String& name, Controller* controller);
    IndexPoint (const IndexPoint& other);
    ~IndexPoint() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    /** The matrix resolves its rows from its cells. */
    bool affectsRoutes() const override { return true; }

    AddressInstance* getSourceInstance() const;
    TypeTagInstance* getSourceTypeTagInstance() const;
    AddressInstance* getDestinationInstance() const;
    TypeTagInstance* getDestinationTypeTagInstance() const;
    /** Sets the references; the matrix resolves its rows again. */
    void setReferences (AddressInstance* source, TypeTagInstance* sourceTag,
                        AddressInstance* destination, TypeTagInstance* destinationTag);
    /** All four references are set and alive. */
    bool isComplete() const;

    juce::Value& getCellValue() noexcept           { return cellValue; }
    juce::Value& getCellExpressionValue() noexcept { return cellExpression; }
    juce::Value& getUseExpressionValue() noexcept  { return useExpression; }
    void setCellValue (const juce::var& value);
    void setCellExpression (const juce::String& text);
    void setUseExpression (bool use);
    /** The cell value and "UseExpression", kept beside their Values: current before the
        cell's listeners hear of a change. */
    double getWeight() const noexcept      { return weight.load (std::memory_order_relaxed); }
    bool isExpressionUsed() const noexcept { return expressionUsed.load (std::memory_order_relaxed); }

    /** The cell's script runner, made on first use. */
    Evaluator* getEvaluator();

    void setRemovalPending (bool pending) noexcept { removalPending = pending; }
    bool isRemovalPending() const noexcept         { return removalPending; }

    /** The built-in cell signature ("IP_TTS"), so that states and bound values can treat
        the cell value like a type-tag instance. */
    int getNumTypeTagStrings() const override { return 1; }
    TypeTagString* getTypeTagString (int index) const override;

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void valueChanged (juce::Value& value) override;

private:
    void attachValues();
    void detachValues();
    void refreshCopies();

    juce::WeakReference<AddressInstance> sourceInstance, destinationInstance;
    juce::WeakReference<TypeTagInstance> sourceTypeTagInstance, destinationTypeTagInstance;

    juce::Value cellValue, cellExpression, useExpression;
    std::atomic<bool> removalPending { false };
    std::atomic<double> weight { 0.0 };
    std::atomic<bool> expressionUsed { false };

    juce::SpinLock evaluatorLock;
    std::unique_ptr<Evaluator> evaluator;

    LockedListenerList<Listener> cellListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (IndexPoint)
    IndexPoint& operator= (const IndexPoint&) = delete;
};
