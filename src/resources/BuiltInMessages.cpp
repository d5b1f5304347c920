/*
 * Defines the built-in English texts of the five process-wide message catalogues as constant
 * arrays, each entry addressed by its number. Placeholders in square brackets, such as [FILENAME],
 * are filled in by the code that reports the message. Each catalogue holds a span over its array,
 * so the arrays are never copied and live for the whole program. A language file can later replace
 * a catalogue's table, and these texts then serve only the numbers past its end.
 */
#include <array>
#include <string_view>

#include "resources/MessageCatalogue.h"

// The built-in English texts. Translations keep the numbering: entry N is the file's (N+1)-th
// non-blank line.

namespace {

// Entry 0 stands for success. ReadWholeFile uses entry 18 and KvIni's write error uses entry 20,
// with the code -n. The declared size becomes BuiltInCount; if an initializer were missing, that
// slot would hold an empty text rather than cause a compile error.
constexpr std::array<std::string_view, 22> kCommonErrors{
    "Ok!",
    "Bad logic operand!",
    "Bad format specifier of edit's constraint!",
    "Empty value is not allowed!",
    "Please enter a string whose length is equal to or more than [MINLEN]!",
    "Please enter a string whose length is equal to or less than [MAXLEN]!",
    "Please enter a string whose length is [LEN]!",
    "Please enter a hex string whose length is equal to or more than [MINLEN]!",
    "Please enter a hex string whose length is equal to or less than [MAXLEN]!",
    "Please enter a hex string whose length is [LEN]!",
    "Please enter a number between [MIN] and [MAX]!",
    "Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,the count of the "
    "number is equal to or more than [MINCOUNT]!",
    "Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,the count of the "
    "number is equal to or less than [MAXCOUNT]!",
    "Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,the count of the "
    "number is equal to [COUNT]!",
    "Please enter a delimited number string with delimiter '[DELIMITER]'.\nHere,each number is "
    "between [MIN] and [MAX]!",
    "Out of range at index of array or list!",
    "Destination buffer is undersize!",
    "The source to dncrypt is not encrypted!",
    "Fail to read data from file([FILENAME])!",
    "Fail to write data to file([FILENAME])!",
    "Fail to write value in ini file([FILENAME])!",
    "Fail to read option data from file([FILENAME])!",
};

// These errors carry the code -(1000 + n). Some entries expect [LINENO] and [FILENAME] to be
// filled in by the code that reports them.
constexpr std::array<std::string_view, 25> kMCFPErrors{
    "Ok!",
    "Fail to read MCFP variables from file([FILENAME])!",
    "Bad format at line([LINENO])in MCFP variables file([FILENAME])!",
    "Bad syntax at line([LINENO])in MCFP variables file([FILENAME])!",
    "Bad access type at line([LINENO])in MCFP variables file([FILENAME])!",
    "Bad variable ID!",
    "Bad command type!",
    "Bad value type!",
    "Socket not ready!Please check if the network is ready.",
    "Socket read/write error!",
    "Bad MAC address!",
    "Password Error!",
    "Not Done!",
    "Bad packet!",
    "Connection timeout!",
    "Unknown error!",
    "Bad MCFP response variable index in the expression!",
    "Bad MCFP syntax in the expression!",
    "Bad value of MCFP variable's (partial) data!",
    "Out of range about the starting byte index of the MCFP variable's (partial) data related to a "
    "edit!",
    "No reference option list for ComboBox or RadioGroup control!",
    "Out of range about the bit index of the MCFP variable's (partial) data related to a edit!",
    "Bad syntax of the MCFP variable's (partial) data which is no reference option list and "
    "related a checkbox!",
    "Count of the edits is not enough to put the MCFP variable's partial value on them!",
    "Bad type of the VCL controls to be the edits related with a MCFP variable's (partial) data!",
};

// Three report lines of the same shape, one per request kind, each with the placeholders [ERROR],
// [VARLIST] and [TIME].
constexpr std::array<std::string_view, 3> kMCFPMessages{
    "Discover:[ERROR]Request:[VARLIST].Receive at [TIME].",
    "Get:[ERROR]Request:[VARLIST].Receive at [TIME].",
    "Set:[ERROR]Request:[VARLIST].Receive at [TIME].",
};

// These errors carry the code -(5000 + n). ISPProfileList raises entries 3, 4 and 5 for an
// unreadable file, a malformed line and a bad value. These English texts have no [FILENAME] or
// [LINENO], so the replacements leave them unchanged.
constexpr std::array<std::string_view, 17> kApplicationErrors{
    "You must install Adobe Acrobat Reader before you open user's manual!",
    "You must install Adobe Acrobat Reader before you open quick installation guide!",
    "You have installed Adobe Acrobat Reader already!",
    "Cannot read the file of isp profile list!",
    "Bad format in the isp profile list!",
    "Bad value in the isp profile list!",
    "Modem not detected! Please check the following:\n1. The power adapter is connected to your "
    "modem and an electrical outlet.\n2. Your modem's Ethernet cable is properly connected to your "
    "computer.\n3. Network card is properly installed in your computer.",
    "DSL line not connected! Please check if the telephone line is connected to your modem's ADSL "
    "port!",
    "No Internet Service Provider selected! Please choose your country and Internet Service "
    "Provider.",
    "PPP password does not match! Please confirm the PPP password again.",
    "DSL connection fail! Please confirm the selected Internet Service Provider.",
    "WAN connection fail! Please contact your Internet Service Provider.",
    "WAN connection fail! Please confirm the static WAN IP information or contact your Internet "
    "Service Provider.",
    "DHCP connection fail! Please retry the diagnostics or contact your Internet Service Provider.",
    "PPP connection fail! Please confirm the PPP username and password or contact your Internet "
    "Service Provider.",
    "Internet connection fail! Please check with your Internet Service Provider.",
    "PC Ethernet cable is not properly connected.\nPlease check the cable connection and make sure "
    "the router is powered on.",
};

// Entry 3 expects both [KName] and [Key] to be filled in before it is shown.
constexpr std::array<std::string_view, 6> kApplicationMessages{
    "Korvan Trevano",
    "Install Adobe Acrobat Reader",
    "You must install Adobe Acrobat Reader before you open user's manual or quick installation "
    "guide!\nDo you want to install now?",
    "Please make a note of the [KName] Key below, you will need it when you configure your PC for "
    "wireless access:\n\n[Key]",
    "The utility has enabled the DHCP on your computer.\nTo continue,the utility will restart your "
    "computer now.",
    "Please enter your administration password:",
};

}  // namespace

// constinit makes these catalogues constant-initialized, so other static initializers can read
// them with no dependence on initialization order.
constinit MessageCatalogue CommonErrors{kCommonErrors};
constinit MessageCatalogue MCFPErrors{kMCFPErrors};
constinit MessageCatalogue MCFPMessages{kMCFPMessages};
constinit MessageCatalogue ApplicationErrors{kApplicationErrors};
constinit MessageCatalogue ApplicationMessages{kApplicationMessages};
