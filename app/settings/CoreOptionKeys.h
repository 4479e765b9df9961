// The keys of the client settings that CoreOptions reads from belvo.conf, one row each:
//
//   BELVO_CORE_OPTION(Type, property, setter, change signal, "INI key", default, (bounds), Rule)
//
// The property name is also the getter's; the member is m_<property>. The rows generate the
// members and getters (CoreOptions.h) and the loads and setters (CoreOptions.cpp). moc reads
// none of this: the Q_PROPERTY lines, setter slots and change signals stay written out in
// CoreOptions.h, and a debug build checks at the first construction that every row has a
// property of its name and type, notified by its signal, writable unless the row is ReadOnly.
//
// Bounds:
//   (min, max)  a number or enumeration in the file outside them falls back to the default with
//               a warning; the setter clamps a number into them but stores an enumeration as
//               given (one outside them reads back as the default at the next start);
//   (list)      a string must be one of the list, in the file and in the setter, which refuses
//               any other with a warning;
//   ()          any value of the type.
//
// Rule, what the setter does once the value is admitted and differs from the one it holds:
//   Stored       keep it, write the key and sync the file, then signal: the one order
//   SignalFirst  keep it and signal, then write and sync (the reason is above each such row)
//   Unsynced     keep it and write the key without a sync, then signal (reason above the row)
//   ReadOnly     no setter: the key is edited in the file only
//
// Keys that need more than a row (the language with its locale default and hook, the in-memory
// flags, the recent lists, the sign-in parameters, the current meeting-room account) are
// written out in CoreOptions.
//
// No include guard: an includer defines BELVO_CORE_OPTION, includes this file inside its own
// scope and undefines it. One that expands the defaults and bounds includes what they name
// (<climits>, <QString>, CoreEnums.h).

// clang-format off
BELVO_CORE_OPTION(bool,                      useFerroProto,             setUseFerroProto,             useFerroProtoChanged,             "useFerroProto",                     true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      useJSONPacketsInDemo,      setUseJSONPacketsInDemo,      useJSONPacketsInDemoChanged,      "useJSONPacketsInDemo",              true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      useTokenLocationID,        setUseTokenLocationID,        useTokenLocationIDChanged,        "useTokenLocationID",                true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      interfaceV5,               setInterfaceV5,               interfaceV5Changed,               "interfaceV5",                       true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      useInternalChartKey,       setUseInternalChartKey,       useInternalChartKeyChanged,       "useInternalChartKey",               true,                                   (),               Stored)
BELVO_CORE_OPTION(int,                       maxLogDataLen,             setMaxLogDataLen,             maxLogDataLenChanged,             "Logging/MaxLogDataLen",             8192,                                   (),               Stored)
BELVO_CORE_OPTION(int,                       pageQueryLimit,            setPageQueryLimit,            pageQueryLimitChanged,            "Logging/PageQueryLimit",            100,                                    (),               Stored)
BELVO_CORE_OPTION(int,                       rawQueryLimit,             setRawQueryLimit,             rawQueryLimitChanged,             "Logging/RawQueryLimit",             1000,                                   (),               Stored)
BELVO_CORE_OPTION(int,                       pendingQueryTimeout,       setPendingQueryTimeout,       pendingQueryTimeoutChanged,       "Logging/PendingQueryTimeout",       30000,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      ignoreLoggable,            setIgnoreLoggable,            ignoreLoggableChanged,            "Logging/IgnoreLoggable",            false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      enableEngineryDefaultType, setEnableEngineryDefaultType, enableEngineryDefaultTypeChanged, "Logging/EnableEngineryDefaultType", false,                                  (),               Stored)
BELVO_CORE_OPTION(UnexpectedRowView::Enum,   unexpectedRowView,         setUnexpectedRowView,         unexpectedRowViewChanged,         "Logging/UnexpectedRowView",         UnexpectedRowView::Drop,                (0, 2),           Stored)
BELVO_CORE_OPTION(DuvovodazColumnView::Enum, duvovodazColumnView,       setDuvovodazColumnView,       duvovodazColumnViewChanged,       "Logging/DuvovodazColumnView",       DuvovodazColumnView::HideIfSingleValue, (0, 2),           Stored)
BELVO_CORE_OPTION(bool,                      disableDeviceControl,      setDisableDeviceControl,      disableDeviceControlChanged,      "disableDeviceControl",              false,                                  (),               Stored)
BELVO_CORE_OPTION(int,                       cloudConnectionAttemps,    setCloudConnectionAttemps,    cloudConnectionAttempsChanged,    "CloudConnectionAttemps",            3,                                      (0, 100),         Stored)
BELVO_CORE_OPTION(int,                       iotConnectionAttemps,      setIotConnectionAttemps,      iotConnectionAttempsChanged,      "IOTConnectionAttemps",              3,                                      (0, 100),         Stored)
BELVO_CORE_OPTION(bool,                      useProxy,                  setUseProxy,                  useProxyChanged,                  "useProxy",                          false,                                  (),               Stored)
BELVO_CORE_OPTION(QString,                   clientName,                setClientName,                clientNameChanged,                "clientName",                        QString(),                              (),               Stored)
// The engine host starts loading the new skin on the signal; the file write comes after it.
BELVO_CORE_OPTION(QString,                   skin,                      setSkin,                      skinChanged,                      "Interface/Skin",                    "Belvo",                                (),               SignalFirst)
BELVO_CORE_OPTION(bool,                      useHelp,                   setUseHelp,                   useHelpChanged,                   "useHelp",                           true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      useAntialiasing,           setUseAntialiasing,           useAntialiasingChanged,           "useAA",                             false,                                  (),               Stored)
BELVO_CORE_OPTION(unsigned,                  antialiasingSamples,       setAntialiasingSamples,       antialiasingSamplesChanged,       "AntialiasingSamples",               4u,                                     (),               Stored)
BELVO_CORE_OPTION(bool,                      fullScreen,                setFullScreen,                fullScreenChanged,                "fullScreen",                        true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      showCursor,                setShowCursor,                showCursorChanged,                "Video/ShowCursor",                  true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      mute,                      setMute,                      muteChanged,                      "mute",                              false,                                  (),               Stored)
BELVO_CORE_OPTION(int,                       baloonScale,               setBaloonScale,               baloonScaleChanged,               "baloonScale",                       100,                                    (10, 100),        Stored)
BELVO_CORE_OPTION(bool,                      labelsOnAllLevels,         setLabelsOnAllLevels,         labelsOnAllLevelsChanged,         "Labels/labelsOnAllLevels",          false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      showLabels,                setShowLabels,                showLabelsChanged,                "Labels/showLabels",                 false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      ignoreLabelable,           setIgnoreLabelable,           ignoreLabelableChanged,           "Labels/IgnoreLabelable",            false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      laEweryWhere,              setLaEweryWhere,              laEweryWhereChanged,              "ShowLightAreasEweryWhere",          false,                                  (),               Stored)
BELVO_CORE_OPTION(unsigned,                  uiHeight,                  setUiHeight,                  uiHeightChanged,                  "uiHeight",                          18u,                                    (18, 100),        Stored)
BELVO_CORE_OPTION(QString,                   orientation,               setOrientation,               orientationChanged,               "Orientation",                       "Auto",                                 (orientations()), Stored)
BELVO_CORE_OPTION(bool,                      showIntro,                 setShowIntro,                 showIntroChanged,                 "ShowIntro",                         true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      dadodAnimated,             setDadodAnimated,             dadodAnimatedChanged,             "DadodAnimated",                     true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      useExternalBrowser,        setUseExternalBrowser,        useExternalBrowserChanged,        "useExternalBrowser",                false,                                  (),               Stored)
BELVO_CORE_OPTION(int,                       alarmsListSize,            setAlarmsListSize,            alarmsListSizeChanged,            "Alarms/ListSize",                   3,                                      (2, 10),          Stored)
BELVO_CORE_OPTION(bool,                      alarmsHideBar,             setAlarmsHideBar,             alarmsHideBarChanged,             "Alarms/HideBar",                    false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      eventsHideBar,             setEventsHideBar,             eventsHideBarChanged,             "Events/HideBar",                    false,                                  (),               Stored)
// Every chart starts its reveal animation on the signal; the file write comes after it.
BELVO_CORE_OPTION(int,                       graphType,                 setGraphType,                 graphTypeChanged,                 "GraphType",                         0,                                      (0, 1),           SignalFirst)
BELVO_CORE_OPTION(bool,                      p1DforceCoworking,         setP1DforceCoworking,         p1DforceCoworkingChanged,         "p1DforceCoworking",                 false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      p1DEnableMonopoly,         setP1DEnableMonopoly,         p1DEnableMonopolyChanged,         "p1DEnableMonopoly",                 true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      korvCity,                  setKorvCity,                  korvCityChanged,                  "korvCity",                          false,                                  (),               Stored)
BELVO_CORE_OPTION(bool,                      start3D,                   setStart3D,                   start3DChanged,                   "start3D",                           true,                                   (),               Stored)
BELVO_CORE_OPTION(bool,                      enableSwitchTo1D,          setEnableSwitchTo1D,          enableSwitchTo1DChanged,          "enableSwitchTo1D",                  false,                                  (),               Stored)
BELVO_CORE_OPTION(double,                    scaleFactor,               setScaleFactor,               scaleFactorChanged,               "scaleFactor",                       1.0,                                    (0.5, 2.0),       Stored)
BELVO_CORE_OPTION(bool,                      showErrorProjectVersion,   setShowErrorProjectVersion,   showErrorProjectVersionChanged,   "ErrorProjectFileVersion",           true,                                   (),               Stored)
BELVO_CORE_OPTION(LightFilter::Enum,         lightFilter,               setLightFilter,               lightFilterChanged,               "Filters/LightFilter",               LightFilter::Brightness,                (0, 12),          Stored)
BELVO_CORE_OPTION(LightSensFilter::Enum,     lightSensFilter,           setLightSensFilter,           lightSensFilterChanged,           "Filters/LightSensFilter",           LightSensFilter::Address,               (0, 4),           Stored)
BELVO_CORE_OPTION(LightAreaFilter::Enum,     lightAreaFilter,           setLightAreaFilter,           lightAreaFilterChanged,           "Filters/LightAreaFilter",           LightAreaFilter::State,                 (0, 6),           Stored)
BELVO_CORE_OPTION(int,                       climateFilter,             setClimateFilter,             climateFilterChanged,             "Filters/ClimateFilter",             0,                                      (0, 1),           Stored)
BELVO_CORE_OPTION(int,                       shadingFilter,             setShadingFilter,             shadingFilterChanged,             "Filters/ShadingFilter",             0,                                      (0, 1),           Stored)
// Written on every panel switch: it rides on the next sync of another key, or on the one
// QSettings makes when it goes away, instead of rewriting the file each time.
BELVO_CORE_OPTION(int,                       PanelIndex,                setPanelIndex,                panelIndexChanged,                "PanelIndex",                        -2,                                     (),               Unsynced)
BELVO_CORE_OPTION(QString,                   ProjectType,               setProjectType,               projectTypeChanged,               "ProjectType",                       "embedded",                             (),               Stored)
BELVO_CORE_OPTION(QString,                   EmbeddedProject,           setEmbeddedProject,           embeddedProjectChanged,           "EmbeddedProject",                   "://Project1",                          (),               Stored)
BELVO_CORE_OPTION(QString,                   ProjectFile,               setProjectFile,               projectFileChanged,               "ProjectFile",                       QString(),                              (),               Stored)
BELVO_CORE_OPTION(QString,                   ProjectBrokerHost,         setProjectBrokerHost,         projectBrokerHostChanged,         "ProjectBrokerHost",                 QString(),                              (),               Stored)
BELVO_CORE_OPTION(QString,                   ProjectBrokerUserName,     setProjectBrokerUserName,     projectBrokerUserNameChanged,     "ProjectBrokerUserName",             QString(),                              (),               Stored)
BELVO_CORE_OPTION(QString,                   ProjectBrokerPassword,     setProjectBrokerPassword,     projectBrokerPasswordChanged,     "ProjectBrokerPassword",             QString(),                              (),               Stored)
BELVO_CORE_OPTION(unsigned,                  ProjectBrokerPort,         setProjectBrokerPort,         projectBrokerPortChanged,         "ProjectBrokerPort",                 1883u,                                  (0, 65535),       Stored)
BELVO_CORE_OPTION(bool,                      ProjectBrokerSSL,          ,                             projectBrokerSSLChanged,          "ProjectBrokerSSL",                  false,                                  (),               ReadOnly)
BELVO_CORE_OPTION(QString,                   currentCloudKey,           setCurentCloudKey,            currentCloudKeyChanged,           "CurrentCloudKey",                   QString(),                              (),               Stored)
BELVO_CORE_OPTION(QString,                   currentAuthUrl,            setCurrentAuthUrl,            currentAuthUrlChanged,            "CurrentAuthUrl",                    QString(),                              (),               Stored)
BELVO_CORE_OPTION(QString,                   httpServerAddress,         ,                             httpServerAddressChanged,         "Logging/HttpServerAddress",         "127.0.0.1",                            (),               ReadOnly)
BELVO_CORE_OPTION(int,                       httpServerPort,            ,                             httpServerPortChanged,            "Logging/HttpServerPort",            58080,                                  (0, 65535),       ReadOnly)
BELVO_CORE_OPTION(qint64,                    maxArchiveSize,            ,                             maxArchiveSizeChanged,            "Limits/MaxArchiveSize",             Q_INT64_C(536870912),                   (0, LLONG_MAX),   ReadOnly)
BELVO_CORE_OPTION(QString,                   demoCloudCode,             ,                             demoCloudCodeChanged,             "Demo/CloudCode",                    "612093706151",                         (),               ReadOnly)
BELVO_CORE_OPTION(QString,                   demoEwsPassword,           ,                             demoEwsPasswordChanged,           "Demo/EwsPassword",                  "KMWB63hejd05",                         (),               ReadOnly)
BELVO_CORE_OPTION(QString,                   demoEwsUrl,                ,                             demoEwsUrlChanged,                "Demo/EwsUrl",                       "https://mail.demo.invalid/EWS/Exchange.asmx", (),        ReadOnly)
// Where the version warning sends the operator for help: the maker's address in the maker's own
// edition, the customer's in every other one. Each edition sets its own in the file.
BELVO_CORE_OPTION(QString,                   supportMakerEmail,         ,                             supportMakerEmailChanged,         "Support/MakerEmail",                "support@marwen.example",               (),               ReadOnly)
BELVO_CORE_OPTION(QString,                   supportOemEmail,           ,                             supportOemEmailChanged,           "Support/OemEmail",                  "support@belvo.example",                (),               ReadOnly)
// clang-format on
