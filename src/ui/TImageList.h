#pragma once

#include <memory>
#include <vector>

#include "ui/TComponent.h"
#include "ui/TPicture.h"

// A numbered set of pictures of one size.
class TImageList : public TComponent {
  DSLSETUP_COMPONENT_KIND(TImageList, TComponent)

 public:
  explicit TImageList(TComponent* owner) : TComponent(owner) {}

  int Count() const { return static_cast<int>(images_.size()); }
  // Null for an index outside the list.
  const TPicture* Image(int index) const;
  int Add(const TPicture& picture);
  // Replaces image `index` with a copy of `picture`; false for an index outside the list.
  bool Replace(int index, const TPicture& picture);
  void Delete(int index);
  void Clear();
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::vector<std::unique_ptr<TPicture>> images_;
  int width_ = 16;
  int height_ = 16;
};
