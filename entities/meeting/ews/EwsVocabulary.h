/*
 * Declares the words of the wire protocol as Qt meta-enumerations, so that the text of a key, not
 * its number, is what reaches the server or is matched in an answer. Renaming a key therefore
 * changes the protocol, while the numbers matter only inside the program. The first groups serve
 * the requests, the later ones the answers, and a few records serve both. A namespace for each
 * enumeration lets unscoped keys recur: Mailbox and SendToNone each appear in several.
 */
#pragma once

#include <QObject>

// The vocabularies of the web-services wire: every element name, attribute value and text the
// client writes or reads is the key of one of these enumerations, so a name is spelled once.
// Each is a meta-enumeration Enum in a namespace of its own, read and written with strToEnum and
// enumToStr; the keys keep the server's spelling, case included ("HR48x48" beside "HR96X96").
namespace EWS {

// The envelope's element names, both ways.

namespace SOAPElement {
// Q_ENUM_NS below registers the enumeration with the meta-object that Q_NAMESPACE declares, so
// each namespace needs both; without them the key names would not exist as text at run time.
Q_NAMESPACE
enum Enum : int {
    Envelope = 0,
    Header = 1,
    Body = 2,
};
Q_ENUM_NS(Enum)
} // namespace SOAPElement

// Element names the requests write.

namespace HeaderOutElement {
// Children of the Header, which the Request constructor writes in this order.
Q_NAMESPACE
enum Enum : int {
    RequestServerVersion = 0,
    TimeZoneContext = 1,
    ExchangeImpersonation = 2,
};
Q_ENUM_NS(Enum)
} // namespace HeaderOutElement

namespace BodyOutElement {
// Names of operations as they stand under Body, with the m prefix; the answer to each comes back
// under its counterpart in BodyInElement.
Q_NAMESPACE
enum Enum : int {
    GetMailTips = 0,
    GetPasswordExpirationDate = 1,
    ResolveNames = 2,
    GetItem = 3,
    FindItem = 4,
    CreateItem = 5,
    UpdateItem = 6,
    DeleteItem = 7,
    GetFolder = 8,
    GetRoomLists = 9,
    GetRooms = 10,
    ExpandDL = 11,
    FindPeople = 12,
    GetPersona = 13,
    GetUserPhoto = 14,
};
Q_ENUM_NS(Enum)
} // namespace BodyOutElement

namespace ShapeType {
Q_NAMESPACE
enum Enum : int {
    ItemShape = 0,
    FolderShape = 1,
    PersonaShape = 2,
};
Q_ENUM_NS(Enum)
} // namespace ShapeType

namespace Condition {
Q_NAMESPACE
enum Enum : int {
    IsEqualTo = 0,
    IsLessThan = 1,
    IsGreaterThan = 2,
};
Q_ENUM_NS(Enum)
} // namespace Condition

namespace Logical {
// Or joins alternatives such as several uids or locations, And ties a time window to them.
Q_NAMESPACE
enum Enum : int {
    Not = 0,
    And = 1,
    Or = 2,
};
Q_ENUM_NS(Enum)
} // namespace Logical

namespace ConnectingIdType {
// The ways to name the account to act for: a user principal name, a security identifier or a
// primary mail address.
Q_NAMESPACE
enum Enum : int {
    PrincipalName = 0,
    SID = 1,
    PrimarySmtpAddress = 2,
};
Q_ENUM_NS(Enum)
} // namespace ConnectingIdType

namespace FolderIdsType {
// GetFolder names the folders it wants as FolderIds; FindItem names the folders to search in as
// ParentFolderIds.
Q_NAMESPACE
enum Enum : int {
    FolderIds = 0,
    ParentFolderIds = 1,
};
Q_ENUM_NS(Enum)
} // namespace FolderIdsType

namespace FolderIdsElement {
// FolderId carries a key the server gave out, DistinguishedFolderId a well-known name such as
// those in DefFolderId.
Q_NAMESPACE
enum Enum : int {
    FolderId = 0,
    DistinguishedFolderId = 1,
};
Q_ENUM_NS(Enum)
} // namespace FolderIdsElement

namespace CreateItemElement {
// CreateItem makes replies as well as meetings: accepting, declining or cancelling is done by
// creating the matching response object, which refers to the original item.
Q_NAMESPACE
enum Enum : int {
    CalendarItem = 0,
    AcceptItem = 1,
    TentativelyAcceptItem = 2,
    DeclineItem = 3,
    CancelCalendarItem = 4,
};
Q_ENUM_NS(Enum)
} // namespace CreateItemElement

// Values the requests write as text or attributes.

namespace ServerVersion {
// Numbered from oldest to newest. The name goes into the request's header and fixes the schema the
// server reads and answers by.
Q_NAMESPACE
enum Enum : int {
    Exchange2007_SP1 = 0,
    Exchange2010 = 1,
    Exchange2010_SP1 = 2,
    Exchange2010_SP2 = 3,
    Exchange2013 = 4,
    Exchange2013_SP1 = 5,
};
Q_ENUM_NS(Enum)
} // namespace ServerVersion

namespace BaseShapeContent {
Q_NAMESPACE
enum Enum : int {
    IdOnly = 0,
    Default = 1,
    AllProperties = 2,
};
Q_ENUM_NS(Enum)
} // namespace BaseShapeContent

namespace DefFolderId {
// The numbers also set the order in which sorted folder sets are written: calendar (0) comes
// before directory (3).
Q_NAMESPACE
enum Enum : int {
    calendar = 0,
    contacts = 1,
    mycontacts = 2,
    directory = 3,
    imcontactlist = 4,
};
Q_ENUM_NS(Enum)
} // namespace DefFolderId

namespace SizeRequested {
Q_NAMESPACE
enum Enum : int {
    HR48x48 = 0,
    HR64x64 = 1,
    HR96X96 = 2,
    HR120X120 = 3,
    HR240X240 = 4,
    HR360X360 = 5,
    HR432X432 = 6,
    HR504X504 = 7,
    HR648X648 = 8,
};
Q_ENUM_NS(Enum)
} // namespace SizeRequested

namespace SendInvitationsMode {
// Used when an event is created. The three send modes share key names but not numbers:
// SendToAllAndSaveCopy is 2 here and 3 for updates, so a value must not be cast from one to
// another.
Q_NAMESPACE
enum Enum : int {
    SendToNone = 0,
    SendOnlyToAll = 1,
    SendToAllAndSaveCopy = 2,
};
Q_ENUM_NS(Enum)
} // namespace SendInvitationsMode

namespace SendInvitationsOrCancellationsMode {
// Used by UpdateItem; the two Changed keys limit the mail to attendees affected by the update.
Q_NAMESPACE
enum Enum : int {
    SendToNone = 0,
    SendOnlyToAll = 1,
    SendOnlyToChanged = 2,
    SendToAllAndSaveCopy = 3,
    SendToChangedAndSaveCopy = 4,
};
Q_ENUM_NS(Enum)
} // namespace SendInvitationsOrCancellationsMode

namespace SendCancellationsMode {
Q_NAMESPACE
enum Enum : int {
    SendToNone = 0,
    SendOnlyToAll = 1,
    SendToAllAndSaveCopy = 2,
};
Q_ENUM_NS(Enum)
} // namespace SendCancellationsMode

namespace ConflictResolutionMode {
Q_NAMESPACE
enum Enum : int {
    AutoResolve = 0,
    SendAndSaveCopy = 1,
    AlwaysOverwrite = 2,
};
Q_ENUM_NS(Enum)
} // namespace ConflictResolutionMode

namespace MessageDisposition {
Q_NAMESPACE
enum Enum : int {
    SaveOnly = 0,
    SendAndSaveCopy = 1,
    SendOnly = 2,
};
Q_ENUM_NS(Enum)
} // namespace MessageDisposition

namespace DeleteType {
// HardDelete removes an item for good, SoftDelete puts it among the recoverable items,
// MoveToDeletedItems leaves it in the mailbox's deleted items folder.
Q_NAMESPACE
enum Enum : int {
    HardDelete = 0,
    SoftDelete = 1,
    MoveToDeletedItems = 2,
};
Q_ENUM_NS(Enum)
} // namespace DeleteType

// Element names of records, written by the requests and read in the answers.

namespace EmailAddressElement {
Q_NAMESPACE
enum Enum : int {
    Name = 0,
    EmailAddress = 1,
    RoutingType = 2,
    MailboxType = 3,
    ItemId = 4,
};
Q_ENUM_NS(Enum)
} // namespace EmailAddressElement

namespace AttendeeElement {
Q_NAMESPACE
enum Enum : int {
    Attendee = 0,
};
Q_ENUM_NS(Enum)
} // namespace AttendeeElement

namespace CalendarItemElement {
// These are bare element names; a request asks for a field with its group in front, for example
// Start as calendar:Start but Subject as item:Subject.
Q_NAMESPACE
enum Enum : int {
    MimeContent = 0,
    ItemId = 1,
    ParentFolderId = 2,
    ItemClass = 3,
    Subject = 4,
    Sensitivity = 5,
    Culture = 6,
    UID = 7,
    DateTimeReceived = 8,
    Size = 9,
    HasAttachments = 10,
    Start = 11,
    End = 12,
    OriginalStart = 13,
    LegacyFreeBusyStatus = 14,
    Location = 15,
    IsMeeting = 16,
    IsCancelled = 17,
    CalendarItemType = 18,
    MyResponseType = 19,
    Organizer = 20,
    Duration = 21,
    RequiredAttendees = 22,
    OptionalAttendees = 23,
    Resources = 24,
    AllowNewTimeProposal = 25,
    EffectiveRights = 26,
};
Q_ENUM_NS(Enum)
} // namespace CalendarItemElement

// The answers' levels: each local name a level meets is looked up in its own vocabulary.

namespace HeaderInElement {
Q_NAMESPACE
enum Enum : int {
    Fault = 0,
    ServerVersionInfo = 1,
};
Q_ENUM_NS(Enum)
} // namespace HeaderInElement

namespace BodyInElement {
// Each answer's number is its operation's number in BodyOutElement plus 1, because Fault takes 0:
// GetItem is 3 and GetItemResponse 4. Matching goes by name, though, and GetPersonaResponseMessage
// breaks the pattern of adding Response.
Q_NAMESPACE
enum Enum : int {
    Fault = 0,
    GetMailTipsResponse = 1,
    GetPasswordExpirationDateResponse = 2,
    ResolveNamesResponse = 3,
    GetItemResponse = 4,
    FindItemResponse = 5,
    CreateItemResponse = 6,
    UpdateItemResponse = 7,
    DeleteItemResponse = 8,
    GetFolderResponse = 9,
    GetRoomListsResponse = 10,
    GetRoomsResponse = 11,
    ExpandDLResponse = 12,
    FindPeopleResponse = 13,
    GetPersonaResponseMessage = 14,
    GetUserPhotoResponse = 15,
};
Q_ENUM_NS(Enum)
} // namespace BodyInElement

namespace ResponseMessageElement {
// Only some operations have a response message of their own here; GetRoomLists, GetRooms,
// FindPeople, GetPersona and GetUserPhoto, for example, have none.
Q_NAMESPACE
enum Enum : int {
    MailTipsResponseMessageType = 0,
    ResolveNamesResponseMessage = 1,
    GetItemResponseMessage = 2,
    FindItemResponseMessage = 3,
    CreateItemResponseMessage = 4,
    UpdateItemResponseMessage = 5,
    DeleteItemResponseMessage = 6,
    GetFolderResponseMessage = 7,
    ExpandDLResponseMessage = 8,
};
Q_ENUM_NS(Enum)
} // namespace ResponseMessageElement

namespace ResponseMessageDataElement {
// Status fields such as ResponseCode stand beside the payloads, and a message carries those its
// operation returns, for example Items for GetItem or PictureData for GetUserPhoto.
Q_NAMESPACE
enum Enum : int {
    MessageText = 0,
    ResponseCode = 1,
    DescriptiveLinkKey = 2,
    MessageXml = 3,
    ResolutionSet = 4,
    MailTips = 5,
    Items = 6,
    ConflictResults = 7,
    RootFolder = 8,
    Folders = 9,
    RoomLists = 10,
    Rooms = 11,
    DLExpansion = 12,
    People = 13,
    Persona = 14,
    PictureData = 15,
    HasChanged = 16,
    ContentType = 17,
    PasswordExpirationDate = 18,
    TotalNumberOfPeopleInView = 19,
    FirstMatchingRowIndex = 20,
    FirstLoadedRowIndex = 21,
};
Q_ENUM_NS(Enum)
} // namespace ResponseMessageDataElement

namespace ResolutionSetElement {
Q_NAMESPACE
enum Enum : int {
    Resolution = 0,
};
Q_ENUM_NS(Enum)
} // namespace ResolutionSetElement

namespace ResolutionElement {
Q_NAMESPACE
enum Enum : int {
    Mailbox = 0,
    Contact = 1,
};
Q_ENUM_NS(Enum)
} // namespace ResolutionElement

namespace ItemElement {
// An item's element name tells its kind. CalendarItem is 2 here and 0 in CreateItemElement, so the
// two enumerations are not interchangeable.
Q_NAMESPACE
enum Enum : int {
    Item = 0,
    Message = 1,
    CalendarItem = 2,
    Contact = 3,
    DistributionList = 4,
    MeetingMessage = 5,
    MeetingRequest = 6,
    MeetingResponse = 7,
    MeetingCancellation = 8,
    Task = 9,
    PostItem = 10,
};
Q_ENUM_NS(Enum)
} // namespace ItemElement

namespace AttendeeDataElement {
Q_NAMESPACE
enum Enum : int {
    Mailbox = 0,
    ResponseType = 1,
    LastResponseTime = 2,
};
Q_ENUM_NS(Enum)
} // namespace AttendeeDataElement

namespace FolderElement {
Q_NAMESPACE
enum Enum : int {
    Folder = 0,
    ContactsFolder = 1,
    TasksFolder = 2,
    CalendarFolder = 3,
    SearchFolder = 4,
};
Q_ENUM_NS(Enum)
} // namespace FolderElement

namespace FolderDataElement {
Q_NAMESPACE
enum Enum : int {
    FolderId = 0,
    ParentFolderId = 1,
    FolderClass = 2,
    DisplayName = 3,
    TotalCount = 4,
    ChildFolderCount = 5,
    ExtendedProperty = 6,
    ManagedFolderInformation = 7,
    UnreadCount = 8,
    PermissionSet = 9,
    EffectiveRights = 10,
    SharingEffectiveRights = 11,
    SearchParameters = 12,
};
Q_ENUM_NS(Enum)
} // namespace FolderDataElement

namespace EffectiveRightsElement {
// The one vocabulary whose numbers are bit flags: each key but None is its own power of two, so
// rights can be combined by OR, Modify with Read giving 16 + 32 = 48. A further right would need
// 128 to stay distinct.
Q_NAMESPACE
enum Enum : int {
    None = 0,
    CreateAssociated = 1,
    CreateContents = 2,
    CreateHierarchy = 4,
    Delete = 8,
    Modify = 16,
    Read = 32,
    ViewPrivateItems = 64,
};
Q_ENUM_NS(Enum)
} // namespace EffectiveRightsElement

namespace RoomListsElement {
Q_NAMESPACE
enum Enum : int {
    Address = 0,
};
Q_ENUM_NS(Enum)
} // namespace RoomListsElement

namespace RoomsElement {
Q_NAMESPACE
enum Enum : int {
    Room = 0,
};
Q_ENUM_NS(Enum)
} // namespace RoomsElement

namespace RoomElement {
Q_NAMESPACE
enum Enum : int {
    Id = 0,
};
Q_ENUM_NS(Enum)
} // namespace RoomElement

namespace DLExpansionElement {
Q_NAMESPACE
enum Enum : int {
    Mailbox = 0,
};
Q_ENUM_NS(Enum)
} // namespace DLExpansionElement

namespace PeopleElement {
Q_NAMESPACE
enum Enum : int {
    Persona = 0,
};
Q_ENUM_NS(Enum)
} // namespace PeopleElement

namespace PersonaElement {
Q_NAMESPACE
enum Enum : int {
    PersonaId = 0,
    PersonaType = 1,
    CreationTime = 2,
    DisplayName = 3,
    DisplayNameFirstLast = 4,
    DisplayNameLastFirst = 5,
    FileAs = 6,
    FileAsId = 7,
    GivenName = 8,
    Surname = 9,
    Title = 10,
    Department = 11,
    CompanyName = 12,
    EmailAddress = 13,
    EmailAddresses = 14,
    WorkCity = 15,
    RelevanceScore = 16,
    Attributions = 17,
    DisplayNames = 18,
    GivenNames = 19,
    Surnames = 20,
    BusinessPhoneNumbers = 21,
    BusinessPhoneNumbers2 = 22,
    MobilePhones = 23,
    Emails1 = 24,
    BusinessHomePages = 25,
    OfficeLocations = 26,
    BusinessAddresses = 27,
    Titles = 28,
    Departments = 29,
    CompanyNames = 30,
};
Q_ENUM_NS(Enum)
} // namespace PersonaElement

namespace ContactElement {
Q_NAMESPACE
enum Enum : int {
    DisplayName = 0,
    GivenName = 1,
    Initials = 2,
    CompanyName = 3,
    EmailAddresses = 4,
    PhysicalAddresses = 5,
    PhoneNumbers = 6,
    AssistantName = 7,
    ContactSource = 8,
    Department = 9,
    JobTitle = 10,
    OfficeLocation = 11,
    Surname = 12,
    Alias = 13,
    Notes = 14,
    UserSMIMECertificate = 15,
    MSExchangeCertificate = 16,
    DirectoryId = 17,
};
Q_ENUM_NS(Enum)
} // namespace ContactElement

namespace ResponseClass {
// An attribute of each response message, so one answer can hold successes and errors side by side.
Q_NAMESPACE
enum Enum : int {
    Success = 0,
    Warning = 1,
    Error = 2,
};
Q_ENUM_NS(Enum)
} // namespace ResponseClass

} // namespace EWS
