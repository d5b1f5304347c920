/*
 * Maintains the ownership tree. Each component registers with its owner when constructed and
 * deletes everything it owns when destroyed. Name lookup, the root application and the nearest
 * observer are all found by walking that tree. Notify reports a property change to the first
 * observer found from the component up through its owners.
 */
#include "ui/TComponent.h"

#include <algorithm>
#include <cctype>

#include "ui/TApplication.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // The observer is told first, while the component and its owned components are still intact.
  if (TComponentObserver* observer = Observer()) observer->ComponentDestroying(*this);
  alive_.reset();
  // Each owned component removes itself from components_ while it is destroyed.
  while (!components_.empty()) delete components_.front();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::SetName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  Notify(TProperty::Name);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameName(component->name_, name)) return component;
  }
  return nullptr;
}

TComponent* TComponent::FindComponentDeep(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    // Depth-first search: each component's own name is checked before its descendants. A match
    // deep under an earlier sibling therefore wins over a later direct child. Names are compared
    // per byte with std::tolower.
    if (SameName(component->name_, name)) return component;
    if (TComponent* found = component->FindComponentDeep(name)) return found;
  }
  return nullptr;
}

TApplication* TComponent::Application() const {
  const TComponent* root = this;
  while (root->owner_) root = root->owner_;
  // Null when the top of the owner chain is not a TApplication.
  return dynamic_cast<TApplication*>(const_cast<TComponent*>(root));
}

TComponentObserver* TComponent::Observer() const {
  // Components without their own observer use the nearest one up the owner chain.
  for (const TComponent* c = this; c; c = c->owner_) {
    if (c->observer_) return c->observer_;
  }
  return nullptr;
}

void TComponent::Notify(TProperty property) {
  if (TComponentObserver* observer = Observer()) observer->PropertyChanged(*this, property);
}
