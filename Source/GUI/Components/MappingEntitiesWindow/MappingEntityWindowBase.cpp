/*
 * Stores the controller for the derived windows and defines their common destructor.
 */
#include "MappingEntityWindowBase.h"

MappingEntityWindowBase::MappingEntityWindowBase (Controller* c) : controller (c) {}

MappingEntityWindowBase::~MappingEntityWindowBase() = default;
