/*
 * Makes a mapping entity of the requested kind and moves it into the model and back. The held
 * pointer owns it before add and after remove, so a redo inserts the same object again instead of
 * a new one.
 */
#include "AddME.h"
#include "../../Model/MappingEntities/ControllerME.h"
#include "../../Model/MappingEntities/ExpanderME.h"
#include "../../Model/MappingEntities/GroupController.h"
#include "../../Model/MappingEntities/MatrixME.h"
#include "../../Model/MappingEntities/Recorder.h"
#include "../../Model/MappingEntities/RouterME.h"
#include "../../Program/Controller.h"

namespace
{
    std::unique_ptr<MappingEntity> makeEntity (int type, Controller* c)
    {
        switch (type)
        {
            case MappingEntity::matrixKind:          return std::make_unique<MatrixME> ("Matrix", c, true);
            case MappingEntity::controllerKind:      return std::make_unique<ControllerME> ("GlobalEditor", c, true);
            case MappingEntity::expanderKind:        return std::make_unique<ExpanderME> ("Expander", c, true);
            case MappingEntity::routerKind:          return std::make_unique<RouterME> ("Router", c, true);
            case MappingEntity::groupControllerKind: return std::make_unique<GroupController> ("Group", c, true);
            case MappingEntity::recorderKind:        return std::make_unique<Recorder> ("Recorder", c, true);
            // An unknown type yields an empty pointer, which add and remove then skip.
            default:                                 jassertfalse; return {};
        }
    }
}

// The entity reference is read from held, so held must stay declared first: members are
// initialised in the order of declaration.
AddME::AddME (Controller* c, int type)
    : UndoableOperation (c),
      held (makeEntity (type, c)),
      entity (held.get())
{
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddME::~AddME() = default;

MappingEntity* AddME::getEntity() const { return entity.get(); }

bool AddME::add()
{
    if (held != nullptr)
        getController()->addMappingEntity (held.release(), -1);

    return true;
}

bool AddME::remove()
{
    // The test on held matters: resetting a unique_ptr to the pointer it already holds would
    // delete the entity and leave held dangling.
    if (auto* e = entity.get(); e != nullptr && held == nullptr)
    {
        getController()->removeMappingEntity (e);
        held.reset (e);
    }

    return true;
}
