#pragma once

#include "mcfp/KvMCFPRequest.h"
#include "ui/TComponent.h"

class TForm;

// Runs the read and write flows of one request around the controls of a page: reading fetches
// the values and shows them, writing collects them from the controls and sends them. Owned by
// the main window.
class KvMCFPRequest2Controls : public TComponent {
  DSLSETUP_COMPONENT_KIND(KvMCFPRequest2Controls, TComponent)

 public:
  explicit KvMCFPRequest2Controls(TForm* owner);

  // Command 1 discovers (showing the values of every answering device in turn); any other
  // command gets. Errors of the get pass through and then nothing is shown.
  void ReadToControls(int command);
  // Collects the values from the controls when `collect` is set, then sets them on the modem.
  void WriteFromControls(bool collect);

  KvMCFPRequest& Request() { return request_; }
  const KvMCFPRequest& Request() const { return request_; }
  KvMCFPVarList& Variables() { return request_.Variables(); }
  const KvMCFPVarList& Variables() const { return request_.Variables(); }
  // The main window: it receives the focus requests and owns the message boxes.
  TForm* OwnerForm() const { return ownerForm_; }

 protected:
  virtual void BeforeRead(int /*command*/) {}
  virtual void BeforeWrite() {}
  // Puts the request's current values on the controls.
  virtual void ShowValues(int command) = 0;
  // Rebuilds the request's values from the controls.
  virtual void CollectValues() {}
  virtual void AfterRead(int /*command*/) {}
  virtual void AfterWrite() {}

 private:
  KvMCFPRequest request_;
  TForm* ownerForm_;
};
