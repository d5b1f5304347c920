#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mcfp/KvMCFPClient.h"
#include "mcfp/KvMCFPVarList.h"

class TProgressBar;
class TLabel;

// One protocol transaction seen from the wizard: addressing, the variables to send and receive
// into, a time-out, and blocking discover, get and set that keep the event loop running while
// they wait, moving an optional progress bar and percent label. Uses the shared client.
class KvMCFPRequest {
 public:
  // Time-out 100 (one second); target MAC and login password from the default device.
  KvMCFPRequest();
  // Forgets any outstanding request of this one in the shared client.
  virtual ~KvMCFPRequest();
  KvMCFPRequest(const KvMCFPRequest&) = delete;
  KvMCFPRequest& operator=(const KvMCFPRequest&) = delete;

  // Replaces each `marker`n or `marker`n.m by the value of variable n (or member m of it) as
  // text. Raises -1016 for an index outside the lists, -1017 for a text value without quoting.
  virtual std::string Substitute(const std::string& expression, bool quote,
                                 const std::string& marker);
  // True for the empty text; otherwise EvaluateExpression of the substituted text ("$", quoted).
  virtual bool Evaluate(const std::string& expression);

  // Copies target MAC and login password again from the default device.
  void RefreshDevice();

  // With `first` runs a discovery (waiting its whole time-out) and hands out the first answering
  // device's variables; without it hands out the next one. False when none is left.
  bool Discover(bool first, TProgressBar* bar = nullptr, int start = 0, int span = 0,
                TLabel* label = nullptr);
  // Raise the outcome's error; on success Get leaves the received values in Variables().
  void Get(TProgressBar* bar = nullptr, int start = 0, int span = 0, TLabel* label = nullptr);
  void Set(TProgressBar* bar = nullptr, int start = 0, int span = 0, TLabel* label = nullptr);
  bool CheckResponse() { return Evaluate(checkExpression_); }

  std::int32_t TimeOut() const { return timeOut_; }
  void SetTimeOut(std::int32_t timeOut) { timeOut_ = timeOut; }
  const std::string& TargetMAC() const { return targetMac_; }
  void SetTargetMAC(std::string mac) { targetMac_ = std::move(mac); }
  const std::string& LoginPassword() const { return loginPassword_; }
  void SetLoginPassword(std::string password) { loginPassword_ = std::move(password); }
  KvMCFPVarList& Variables() { return variables_; }
  const KvMCFPVarList& Variables() const { return variables_; }
  const std::string& CheckExpression() const { return checkExpression_; }
  void SetCheckExpression(std::string expression) { checkExpression_ = std::move(expression); }

  bool Busy() const { return busy_; }
  // The last outcome.
  std::int32_t ResultCode() const { return result_.code; }
  const std::string& ResultMessage() const { return result_.message; }
  std::uint8_t ResultSequence() const { return result_.sequence; }
  std::uint8_t ResultCommand() const { return result_.command; }
  const std::string& ResultMAC() const { return result_.mac; }
  const std::string& ResultPassword() const { return result_.password; }
  std::size_t DiscoveredCount() const { return discovered_.size(); }

 private:
  void Transaction(std::uint8_t command, TProgressBar* bar, int start, int span, TLabel* label);
  // Moves the bar (it clamps) and sets the label to the bar's percentage.
  static void ShowProgress(TProgressBar& bar, std::int64_t position, TLabel* label);
  bool HandOutNext();
  static void OnDiscovery(void* context, const KvMCFPError& outcome, KvMCFPVarList& variables);
  static void OnGetSet(void* context, const KvMCFPError& outcome, KvMCFPVarList& variables);
  std::string ReferenceText(long long variable, long long member, bool quote) const;

  std::int32_t timeOut_ = 100;
  std::string targetMac_;
  std::string loginPassword_;
  KvMCFPVarList variables_;
  std::string checkExpression_;
  std::recursive_mutex lock_;
  bool busy_ = false;
  KvMCFPError result_;
  std::vector<KvMCFPVarList> discovered_;
  std::int32_t nextDevice_ = 0;
  // Lets a wait notice that the request was destroyed by a handler inside it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
