/*
 * Turns the client's callback protocol into blocking discover, get and set calls for the wizard.
 * Transaction sends through the shared client, then pumps the event loop until a static handler
 * clears busy_, moving an optional progress bar meanwhile. OnGetSet takes over the returned
 * variable list and outcome. OnDiscovery collects one list per answering device until the
 * time-out, after which HandOutNext copies them into variables_ one at a time. Substitute and
 * ReferenceText turn marker references in a check expression into value text for
 * EvaluateExpression.
 */
#include "mcfp/KvMCFPRequest.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "mcfp/DateTimeText.h"
#include "mcfp/TimeTicks.h"
#include "text/ExpressionEvaluator.h"

#include "resources/MessageCatalogue.h"
#include "ui/TLabel.h"
#include "ui/TProgressBar.h"

namespace {

constexpr std::int32_t kTimeout = -1014;

}  // namespace

KvMCFPRequest::KvMCFPRequest() {
  RefreshDevice();
  // Message entry 0 is the success text, matching code 0.
  result_.message = MCFPErrors.Text(0);
}

KvMCFPRequest::~KvMCFPRequest() {
  *alive_ = false;
  // Cancelled so the client never calls a handler with this destroyed object as context.
  if (KvMCFPClient* client = SharedClient()) client->CancelRequests(this);
}

void KvMCFPRequest::RefreshDevice() {
  targetMac_ = DefaultMCFPDevice().targetMac;
  loginPassword_ = DefaultMCFPDevice().loginPassword;
}

bool KvMCFPRequest::Discover(bool first, TProgressBar* bar, int start, int span, TLabel* label) {
  // A discovery returns only at its time-out and leaves the time-out code as its result, so
  // Discover raises nothing and relies on the collected lists.
  if (first) Transaction(mcfp::kDiscover, bar, start, span, label);
  return HandOutNext();
}

void KvMCFPRequest::Get(TProgressBar* bar, int start, int span, TLabel* label) {
  Transaction(mcfp::kGet, bar, start, span, label);
  if (result_.code != 0) throw KvError(result_.message, result_.code);
}

void KvMCFPRequest::Set(TProgressBar* bar, int start, int span, TLabel* label) {
  Transaction(mcfp::kSet, bar, start, span, label);
  if (result_.code != 0) throw KvError(result_.message, result_.code);
}

bool KvMCFPRequest::HandOutNext() {
  // nextDevice_ counts handed-out lists; once it reaches the list size, every call returns false
  // until the next first discovery.
  if (nextDevice_ < 0 || static_cast<std::size_t>(nextDevice_) >= discovered_.size()) return false;
  variables_.Assign(discovered_[static_cast<std::size_t>(nextDevice_++)]);
  return true;
}

void KvMCFPRequest::Transaction(std::uint8_t command, TProgressBar* bar, int start, int span,
                                TLabel* label) {
  // The lock is re-entrant, so a handler running inside our wait could start a second
  // transaction on this request and steal its outcome: refuse it instead.
  if (busy_) throw MCFPError(12);
  std::unique_lock guard(lock_);
  KvMCFPClient* client = SharedClient();
  // Raises -1009 before busy_ is set, so nothing needs undoing.
  if (client == nullptr) throw MCFPError(9);
  if (command == mcfp::kDiscover) {
    // Lists from an earlier discovery are dropped before the new one starts.
    discovered_.clear();
    nextDevice_ = 0;
  }
  platform::EventLoop& loop = client->Loop();
  const platform::Tick startTick = loop.TickCount();
  busy_ = true;
  try {
    // The static handlers receive this as context; the client copies variables_ here, so later
    // edits do not change what was sent.
    client->SendRequest(
        targetMac_, loginPassword_, variables_, command,
        command == mcfp::kDiscover ? &KvMCFPRequest::OnDiscovery : &KvMCFPRequest::OnGetSet, this,
        timeOut_);
  } catch (...) {
    busy_ = false;  // nothing will ever answer: later transactions must not be refused
    throw;
  }
  // A time-out of 0 would divide by zero: it counts as one unit.
  const std::int64_t duration = std::int64_t{std::max<std::int32_t>(timeOut_, 1)} * 10;
  // The local copy keeps the flag readable after a handler destroys this request inside
  // ProcessMessages.
  const std::shared_ptr<bool> alive = alive_;
  while (busy_) {
    if (bar != nullptr) {
      const std::int64_t elapsed = platform::TicksSince(startTick, loop.TickCount());
      // With time-out 100 (1000 ms), start 0 and span 50, the bar reads 25 after 500 ms; the
      // position keeps growing if the wait outlasts the time-out.
      ShowProgress(*bar, start + std::int64_t{span} * elapsed / duration, label);
    }
    // Replies and timer ticks are delivered here, and a handler clears busy_ to end the loop.
    loop.ProcessMessages();
    if (!*alive) {
      guard.release();  // the lock went with the request
      throw MCFPError(12);
    }
    if (busy_ && SharedClient() != client) {
      // The client went away and dropped our request without an outcome.
      busy_ = false;
      const KvError error = MCFPError(9);
      result_.code = error.Code();
      result_.message = error.Message();
    }
  }
  // Leaves the bar at start + span whatever the outcome.
  if (bar != nullptr) ShowProgress(*bar, std::int64_t{start} + span, label);
}

void KvMCFPRequest::ShowProgress(TProgressBar& bar, std::int64_t position, TLabel* label) {
  bar.SetPosition(static_cast<int>(std::clamp<std::int64_t>(position, INT_MIN, INT_MAX)));
  if (label == nullptr) return;
  const int max = bar.Max();
  // Uses the bar's position after its own clamping: position 30 of max 120 shows (25%), and a max
  // of 0 shows (0%).
  const long long percent = max != 0 ? static_cast<long long>(bar.Position()) * 100 / max : 0;
  label->SetCaption("(" + std::to_string(percent) + "%)");
}

void KvMCFPRequest::OnDiscovery(void* context, const KvMCFPError& outcome,
                                KvMCFPVarList& variables) {
  auto* self = static_cast<KvMCFPRequest*>(context);
  if (outcome.code == 0) {
    // Each successful reply adds a copy of its list, and the wait goes on.
    self->discovered_.push_back(variables);
    return;
  }
  // An error reply is recorded but does not end the wait; only the time-out, also stored here,
  // does.
  self->result_ = outcome;
  if (outcome.code == kTimeout) self->busy_ = false;
}

void KvMCFPRequest::OnGetSet(void* context, const KvMCFPError& outcome, KvMCFPVarList& variables) {
  auto* self = static_cast<KvMCFPRequest*>(context);
  // The outcome's list is a copy of ours made at send time: take it over, keeping our name.
  std::string name = self->variables_.Name();
  self->variables_ = std::move(variables);
  self->variables_.SetName(std::move(name));
  self->result_ = outcome;
  self->busy_ = false;
}

bool KvMCFPRequest::Evaluate(const std::string& expression) {
  if (expression.empty()) return true;
  return EvaluateExpression(Substitute(expression, true, "$"));
}

std::string KvMCFPRequest::Substitute(const std::string& expression, bool quote,
                                      const std::string& marker) {
  std::string text = expression;
  // An empty marker would match at every position, so the text is returned unchanged.
  if (marker.empty()) return text;
  // Digits of an index; saturates so that a huge index is reported, not wrapped.
  const auto readNumber = [&text](std::size_t at) {
    long long value = 0;
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
      value = std::min<long long>(value * 10 + (text[end] - '0'), 1'000'000'000LL);
      ++end;
    }
    text.erase(at, end - at);
    return value;
  };
  std::size_t from = 0;
  // With marker "$", "$2.1 > 5" becomes member 1 of variable 2 as text, followed by " > 5". A
  // marker without digits reads index 0, and "$1." with nothing after the dot reads member 0.
  for (std::size_t p; (p = text.find(marker, from)) != std::string::npos;) {
    text.erase(p, marker.size());
    const long long variable = readNumber(p);
    long long member = -1;
    if (p < text.size() && text[p] == '.') {
      text.erase(p, 1);
      member = readNumber(p);
    }
    const std::string replacement = ReferenceText(variable, member, quote);
    text.insert(p, replacement);
    // A replacement is never searched again, so a value holding the marker cannot loop.
    from = p + replacement.size();
  }
  return text;
}

std::string KvMCFPRequest::ReferenceText(long long variable, long long member, bool quote) const {
  // Indices are never negative because readNumber reads only digits; a saturated index of 1e9
  // fails here with -1016.
  if (variable >= variables_.Count()) throw MCFPError(16);
  const _MCFPVar& record = variables_.At(static_cast<int>(variable));
  MCFPValueType type = record.type;
  std::string value = record.value;
  KvOptionList* options = record.options;
  if (member >= 0) {
    if (!record.members || member >= record.members->Count()) throw MCFPError(16);
    const _MCFPResponseVar& entry = record.members->At(static_cast<int>(member));
    type = entry.type;
    value = entry.value;
    options = entry.options;
  }
  // An option list turns a displayed label back into its stored value before conversion.
  if (options != nullptr) value = options->LabelToValue(value);
  switch (type) {
    case MCFPValueType::bool8:
    case MCFPValueType::bool16:
    case MCFPValueType::bool32:
      // Any text other than "true" counts as false.
      return value == "true" ? "1" : "0";
    case MCFPValueType::timeticks:
      // Time-ticks text becomes its raw tick count.
      return std::to_string(TimeTicks::from_string(value).value());
    case MCFPValueType::datetime:
      // Date-time text becomes its day-count number.
      return DayCountText(ParseDateTimeText(value));
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
    case MCFPValueType::int32:
    case MCFPValueType::uint32:
    case MCFPValueType::double_:
      return value;
    default:
      // Other types, such as strings, are quoted for the evaluator, or raise -1017 when quoting is
      // off.
      if (!quote) throw MCFPError(17);
      return "\"" + value + "\"";
  }
}
