#pragma once

#include "../SelfCheck.h"
#include "Model.h"

/** Self-check "Qel Model": what a new model holds, and that each of its lists takes
    one object of its kind and gives it back. */
class QEL_ModelTests final : public SelfCheck
{
public:
    QEL_ModelTests() : SelfCheck ("Qel Model") {}

    void runTest() override;

private:
    void checkCreation();

    /** Inserts the object at the end of the list (names made unique), expects the count
        to grow from before by one and the child at childIndex, cast to Type, to be the
        object; then removes it (unless removal is empty) and expects the count again.
        The model has all its lists. */
    template <typename Type>
    void roundTrip (Model& model, Model::ListIndex list, Comp::Component* object, int before, int childIndex,
                    const std::function<void()>& removal);
};
