#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UiTypes.h"

class TComponent;
class TApplication;

// Told of every property change in the component tree it is attached to, so a renderer can
// mirror the tree. The components never depend on one being attached.
class TComponentObserver {
 public:
  virtual ~TComponentObserver() = default;
  virtual void PropertyChanged(TComponent& component, TProperty property) = 0;
  // Called from the component's destructor: use the address as a key only.
  virtual void ComponentDestroying(TComponent& component) = 0;
};

// Declares the class-name text of a kind and its place in the kind hierarchy.
#define DSLSETUP_COMPONENT_KIND(Kind, Base)                          \
 public:                                                             \
  static constexpr const char* kClassName = #Kind;                   \
  const char* ClassName() const override {                           \
    return kClassName;                                               \
  }                                                                  \
  bool InheritsFrom(std::string_view className) const override {     \
    return className == kClassName || Base::InheritsFrom(className); \
  }                                                                  \
                                                                     \
 private:

// A named component owned in a tree. The owner frees what it owns, in creation order; a
// component destroyed earlier leaves its owner's list by itself.
class TComponent {
 public:
  static constexpr const char* kClassName = "TComponent";

  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  virtual const char* ClassName() const { return kClassName; }
  // Whether this component is of the kind with that class name or of a kind derived from it.
  virtual bool InheritsFrom(std::string_view className) const { return className == kClassName; }
  // Whether this component is of kind T or of a kind derived from it.
  template <class T>
  bool Is() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* As() const {
    return dynamic_cast<const T*>(this);
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  TComponent* Owner() const { return owner_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // The owned component with this name (ASCII case ignored), not searching deeper.
  TComponent* FindComponent(std::string_view name) const;
  // Depth-first search of everything owned, directly or below.
  TComponent* FindComponentDeep(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    TComponent* found = FindComponentDeep(name);
    return found ? found->As<T>() : nullptr;
  }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // The application at the root of the owner chain, if any.
  TApplication* Application() const;

  // The observer of this tree: the nearest one set on this component or an owner.
  TComponentObserver* Observer() const;
  void SetObserver(TComponentObserver* observer) { observer_ = observer; }

  // Expires when the component is destroyed; lets posted work check it is still alive.
  std::weak_ptr<void> Lifetime() const { return alive_; }

 protected:
  void Notify(TProperty property);

 private:
  std::string name_;
  TComponent* owner_;
  std::vector<TComponent*> components_;
  int tag_ = 0;
  TComponentObserver* observer_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Creates a component of kind T owned (and later freed) by `owner` and names it.
template <class T, class... Args>
T& Create(TComponent& owner, std::string name, Args&&... args) {
  T* component = new T(&owner, std::forward<Args>(args)...);
  component->SetName(std::move(name));
  return *component;
}
