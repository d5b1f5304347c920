/*
 * Runs read and write flows between overridable hooks: discover shows values for each answer,
 * other reads get once, and writes optionally collect before setting.
 */
#include "mcfp/KvMCFPRequest2Controls.h"

#include "ui/TForm.h"

KvMCFPRequest2Controls::KvMCFPRequest2Controls(TForm* owner)
    : TComponent(owner), ownerForm_(owner) {}

void KvMCFPRequest2Controls::ReadToControls(int command) {
  BeforeRead(command);
  if (command == MCFPCommand::discover) {
    // Discover gets true only on its first call.
    for (bool first = true; request_.Discover(first); first = false) {
      if (request_.CheckResponse()) ShowValues(command);
    }
  } else {
    request_.Get();
    if (request_.CheckResponse()) ShowValues(command);
  }
  AfterRead(command);
}

void KvMCFPRequest2Controls::WriteFromControls(bool collect) {
  BeforeWrite();
  if (collect) CollectValues();
  request_.Set();
  AfterWrite();
}
