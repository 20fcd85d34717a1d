#include "PopUpMenuHost.h"

#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"

namespace
{
    namespace Ids = juce::StandardApplicationCommandIDs;

    void showAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                    std::function<void (int)> chosen)
    {
        menu.showMenuAsync (options, std::move (chosen));
    }
}

PopUpMenuHost::PopUpMenuHost (Controller* c) : hostController (c) {}

PopUpMenuHost::~PopUpMenuHost()
{
    masterReference.clear();
}

void PopUpMenuHost::undo()
{
    if (hostController != nullptr)
        hostController->getCommandManager().undo();
}

void PopUpMenuHost::redo()
{
    if (hostController != nullptr)
        hostController->getCommandManager().redo();
}

//==============================================================================
juce::PopupMenu PopUpMenuHost::createMenu (bool withSplit)
{
    const bool copyable = canCopy();
    juce::PopupMenu menu;
    menu.addItem (Ids::cut, "Cut (Ctrl + X)", copyable);
    menu.addItem (Ids::copy, "Copy (Ctrl + C)", copyable);
    menu.addItem (Ids::paste, "Paste (Ctrl + V)", canPaste());
    menu.addItem (duplicateId, "Duplicate (Ctrl + D)", copyable);
    menu.addSeparator();
    menu.addItem (Ids::del, "Delete (Del)", true);
    menu.addSeparator();
    menu.addItem (Ids::undo, "Undo (Ctrl + Z)", true);
    menu.addItem (Ids::redo, "Redo (Ctrl + Y)", true);

    if (withSplit && canSplit())
    {
        menu.addSeparator();
        menu.addItem (splitId, "Split", true);
    }

    return menu;
}

void PopUpMenuHost::showPopupMenu()          { show (true); }
void PopUpMenuHost::showMultiSelectionMenu() { show (false); }

void PopUpMenuHost::show (bool withSplit)
{
    if (! menuAllowed())
        return;

    const auto mouse = juce::Desktop::getMousePosition();
    const auto options = juce::PopupMenu::Options().withTargetScreenArea ({ mouse.x + 5, mouse.y, 0, 0 });
    juce::WeakReference<PopUpMenuHost> host (this);

    presenter() (createMenu (withSplit), options, [host] (int id) { menuItemChosen (host, id); });
}

void PopUpMenuHost::menuItemChosen (juce::WeakReference<PopUpMenuHost> host, int id)
{
    auto* h = host.get();

    if (h == nullptr)
        return;

    switch (id)
    {
        case Ids::del:    h->deleteItems(); break;
        case Ids::cut:    h->cut(); break;
        case Ids::copy:   h->copy(); break;
        case Ids::paste:  h->paste(); break;
        case Ids::undo:   h->undo(); break;
        case Ids::redo:   h->redo(); break;
        case duplicateId: h->duplicate(); break;
        case splitId:     h->split(); break;
        default:          break;
    }
}

//==============================================================================
PopUpMenuHost::Presenter& PopUpMenuHost::presenter()
{
    static Presenter current { showAsync };
    return current;
}

PopUpMenuHost::ScopedPresenter::ScopedPresenter (Presenter p) : former (std::move (presenter()))
{
    presenter() = std::move (p);
}

PopUpMenuHost::ScopedPresenter::~ScopedPresenter()
{
    presenter() = std::move (former);
}

//==============================================================================
bool PopUpMenuHost::pasteIntoFocusedTree()
{
    return pasteInto (juce::Component::getCurrentlyFocusedComponent());
}

bool PopUpMenuHost::pasteInto (juce::Component* focused)
{
    if (focused == nullptr)
        return false;

    auto* tree = dynamic_cast<juce::TreeView*> (focused);

    if (tree == nullptr)
        tree = dynamic_cast<juce::TreeView*> (focused->getParentComponent());

    if (tree == nullptr || tree->getNumSelectedItems() == 0)
        return false;

    auto* host = dynamic_cast<PopUpMenuHost*> (tree->getSelectedItem (tree->getNumSelectedItems() - 1));

    if (host == nullptr)
        return false;

    host->paste();
    return true;
}
