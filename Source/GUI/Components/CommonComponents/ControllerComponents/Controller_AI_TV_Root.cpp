#include "Controller_AI_TV_Root.h"

Controller_AI_TV_Root::Controller_AI_TV_Root (ControllerME*, Address*, Controller* c) : EditTreeBase (c) {}

Controller_AI_TV_Root::~Controller_AI_TV_Root()
{
    clearSubItems();
}
